// The player's own folders as the XDG base directories name them, and how the game makes one.
#pragma once

#include <QString>

namespace clickmonger {

// <variable>/clickmonger when the variable holds an absolute path (a relative one counts as
// unset), else ~/<fallback>/clickmonger: PlayerFolder("XDG_STATE_HOME", ".local/state"). Empty
// when HOME names no folder either (unset, empty or relative).
QString PlayerFolder(const char* variable, const char* fallback);

// Makes the folder and whatever is missing above it, each for the player alone, as the XDG base
// directories ask of folders made there. True when the folder is there.
bool MakePlayerFolder(const QString& folder);

} // namespace clickmonger
