// The cheat panel's rules. Each takes the number as typed into its box and gives back what the
// box shows afterwards; a text that is not a usable number is refused, nothing changes and
// nothing comes back.
#pragma once

#include <QString>
#include <optional>

namespace clickmonger {

// Sets the level one below the number typed and runs the level-up onto it.
void CheatSetLevel(const QString& typed);
// Two clicks short of the next level.
void CheatTwoClicksToGo();
void CheatPlaySound(const QString& typed);
// "-" and "+" beside the sound number: step, wrap around the bank, play the new number.
std::optional<QString> CheatStepSound(const QString& typed, int delta);
// Presents event n.
std::optional<QString> CheatFindItem(const QString& typed);
// "+" and "-" beside the item number: present the next or the previous event.
std::optional<QString> CheatNextItem(const QString& typed);
std::optional<QString> CheatPrevItem(const QString& typed);

} // namespace clickmonger
