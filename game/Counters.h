// Steps of the counters of GameState. A step whose result does not fit the field's width
// stores nothing and tells the player, and the game goes on.
#pragma once

#include <cstdint>

namespace clickmonger {

bool StepCounter(int16_t& field, int64_t delta);
bool StepCounter(int32_t& field, int64_t delta);
// Tells the player that a step was refused; for steps computed before they are stored.
void ReportCounterOverflow();

} // namespace clickmonger
