// The save and load commands of the main window's menu strip.
#pragma once

#include "game/save/SaveFile.h"

namespace clickmonger {

void SaveGame();
void LoadGame();

// What reading a file that may be a save found: its first bytes, at most one more than any
// save may hold, or why there are none.
enum class ReadRefusal { NotAnOrdinaryFile, Unreadable };
std::variant<QByteArray, ReadRefusal> ReadBounded(const QString& path);

// The saved values in place of the running game's, the level display in plain decimal as after
// a load; nothing is shown yet.
void PutSavedValues(const SaveData& data);
// The values a save holds, read from the running game.
SaveData CurrentGame();

} // namespace clickmonger
