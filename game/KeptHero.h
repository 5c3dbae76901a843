// The hero in progress, kept between starts in the player's state folder, in the save file's
// format: written at every level-up and whenever the game closes short of the hero's own end,
// continued at the next start. The player's save file is never touched by any of this.
#pragma once

#include <QString>

namespace clickmonger {

inline const QString KeptHeroFileName = QStringLiteral("hero.cmv");

// Where the hero is kept; an empty folder switches keeping off (the original's fresh start at
// every launch). Forgets what the last folder held.
void SetKeptHeroFolder(const QString& folder);
bool KeepingHero();

// At start, before the main window exists: the kept hero, if there is one, replaces the new
// one's values. One that cannot be read is moved aside under a new name for the player.
void ContinueKeptHero();
// After the splash: says once what went wrong at the start, if anything did.
void SayWhatBecameOfTheKeptHero();

// Writes the hero as it stands; nothing when it is what the file already holds. A failure is
// told once in a message box; the game plays on.
void KeepHero();
// The same as the game closes: a failure goes to the log, no window can show it any more.
void KeepHeroAtClose();
// And once more whenever the process exits: an X or Wayland connection that breaks (a logout)
// ends the game with exit().
void KeepHeroWhenTheProcessExits();

// The menu's new hero: the game as a start leaves it, in the windows, and kept at once in place
// of the old one.
void StartNewHero();

// The hero's own end (the death, or ending at a milestone): nothing is kept from here on, and
// the kept file goes if it is still the one this game wrote or read.
void EndKeptHero();

} // namespace clickmonger
