// The save and load commands of the main window's menu strip.
#pragma once

#include "save/SaveFile.h"

void SaveGame();
void LoadGame();

// The values a save holds, read from the running game and its main window.
SaveData CurrentGame();
