// The save file's format as pure functions: the 36 saved values, the 32 lines that hold
// them, and a reader that checks a whole file before anyone uses a value from it.
#pragma once

#include "game/GameNumbers.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

namespace clickmonger {

inline const QString SaveFileName = QStringLiteral("ClickmongerSaveGame.cmv");
inline constexpr char SaveFileHeader[] = "Clickmonger Game Save 1.0";

// No save the game writes comes near this; a bigger file is refused unread.
inline constexpr qint64 MaxSaveFileBytes = 64 * 1024;
// Stat texts are numbers of at most a couple of dozen characters; the same bound keeps a
// hand-edited difficulty from filling the screen.
inline constexpr int MaxSavedTextLength = 64;

struct SaveData {
    int32_t clickCount = 0;
    int32_t clicksToLevel = 0;
    int16_t level = 0;
    QString difficulty;
    int16_t eventIndex = 0;
    bool randomEventOrder = false;
    std::array<QString, Stats::Count> statTexts;

    bool operator==(const SaveData&) const = default;
};

// Why a file was refused: the line (1 to 32, or 0 for the file as a whole) and a reason
// for the developer; the player only hears that it is not a valid saved game.
struct SaveFileProblem {
    int line = 0;
    QString why;
};

// The 32 CR LF lines of a save. Nothing when a text could not be read back as written
// (a double quote, a line break, a non-ASCII character, an over-long text, a stat text
// that is not a number): the reader below accepts every file this function writes.
std::optional<QByteArray> SaveFileBytes(const SaveData& data);

// Reads a whole save file. Beyond what the writer produces it accepts LF line ends,
// blanks and tabs around fields, a missing line end after the last line and one empty
// line after it; anything else is a problem.
std::variant<SaveData, SaveFileProblem> ReadSaveFile(const QByteArray& bytes);

} // namespace clickmonger
