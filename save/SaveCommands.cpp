// Placeholder until the save file lands: the menu words do nothing yet.
#include "save/SaveCommands.h"

void SaveGame() {}
void LoadGame() {}
