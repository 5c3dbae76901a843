// Putting events on screen: the next ordinary event and the two bosses.
#pragma once

void PresentEvent();
void PresentFirstBoss();
void PresentSecondBoss();
