// Putting events on screen: the next ordinary event and the two bosses.
#pragma once

namespace clickmonger {

void PresentEvent();
void PresentFirstBoss();
void PresentSecondBoss();

} // namespace clickmonger
