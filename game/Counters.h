// Steps of the counters of GameState. A step whose result does not fit the field's width
// stores nothing and tells the player, and the game goes on.
#pragma once

#include <cstdint>

namespace clickmonger {

// For the 16- and 32-bit counters.
template <class Int> bool StepCounter(Int& field, int64_t delta);
// Tells the player that a step was refused; for steps computed before they are stored.
void ReportCounterOverflow();

} // namespace clickmonger
