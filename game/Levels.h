// Stat growth and level progression through the bands "Normal", "Nightmare", "Impossible".
#pragma once

#include <QString>
#include <cstdint>

namespace clickmonger {

// One random stat step; with the run's values 1, 5, 0 it lies between 1 and 6.
int16_t RandomStatStep(int16_t min, int16_t max, int16_t lossChance);
// Grows each of the thirty stats by one random step.
void GrowStats();
// One level up: growth, the band's click threshold, the announcement, milestones, death.
void LevelUp();

// The band a level stands in before its level-up: 1 to 100 "Normal", 101 to 200 "Nightmare",
// 201 "Impossible"; nothing for any other level. The cheat panel sets the band this way.
QString BandOfLevel(int level);

} // namespace clickmonger
