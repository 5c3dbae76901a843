// The save and load commands of the main window's menu strip.
#pragma once

void SaveGame();
void LoadGame();
