// The save and load commands behind the main window's "save" and "load" words: questions,
// messages, the file on disk and the values in the game and its main window.
#include "save/SaveCommands.h"

#include "game/GameState.h"
#include "game/Numbers.h"
#include "save/SaveFile.h"
#include "screens/Forms.h"
#include "screens/MsgBox.h"
#include "screens/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString ErrorTitle = QStringLiteral("Error");

// An ordinary file of that name in the current directory: a directory, a pipe or a device
// of the same name is no saved game (reading a pipe would hang the game).
bool SaveFileExists()
{
    const QFileInfo info(QDir::current(), SaveFileName);
    return info.isFile() && !info.isHidden();
}

// QSaveFile writes a temporary file beside the save and renames it over the old one only
// on commit, so a failed save never costs the player the previous one. Unbuffered, because
// a buffered QSaveFile (Qt 6.4) drops the rest of a short write when the disk fills up and
// still commits the truncated file; unbuffered, the short write shows in write()'s count.
bool WriteAtomically(const QByteArray& bytes)
{
    QSaveFile file(SaveFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// At most one byte more than any save may hold, so a huge file is refused without being
// read. Nothing when the file cannot be opened or read.
std::optional<QByteArray> ReadBounded()
{
    QFile file(SaveFileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(MaxSaveFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

void Apply(const SaveData& data)
{
    game.clickCount = data.clickCount;
    game.clicksToLevel = data.clicksToLevel;
    game.level = data.level;
    game.difficulty = data.difficulty;
    game.eventIndex = data.eventIndex;
    game.randomEventOrder = data.randomEventOrder;
    frmMain& main = Form<frmMain>();
    for (size_t i = 0; i < data.statTexts.size(); ++i)
        main.lblStatValue[i]->setText(data.statTexts[i]);
    main.lblName->setText(PlainDecimal(data.level));
    SetText(main.txtMessages,
            QStringLiteral("All of your valuable stats have been perfectly restored with "
                           "absolute digital accuracy!!!"));
}

} // namespace

SaveData CurrentGame()
{
    SaveData data;
    data.clickCount = game.clickCount;
    data.clicksToLevel = game.clicksToLevel;
    data.level = game.level;
    data.difficulty = game.difficulty;
    data.eventIndex = game.eventIndex;
    data.randomEventOrder = game.randomEventOrder;
    const frmMain& main = Form<frmMain>();
    for (size_t i = 0; i < data.statTexts.size(); ++i)
        data.statTexts[i] = main.lblStatValue[i]->text();
    return data;
}

void SaveGame()
{
    const bool existed = SaveFileExists();
    const QString question = existed ? QStringLiteral("Will you overwrite the previous save?")
                                     : QStringLiteral("Create a new save game?");
    if (MsgBox(question, MsgBoxButtons::YesNo) == MsgBoxAnswer::No) return;

    const std::optional<QByteArray> bytes = SaveFileBytes(CurrentGame());
    if (!bytes || !WriteAtomically(*bytes)) {
        MsgBox(existed ? QStringLiteral("The game could not be saved. Your previous save is "
                                        "still there, unchanged.")
                       : QStringLiteral("The game could not be saved."));
        return;
    }
    MsgBox(QStringLiteral("Game Saved!"));
}

void LoadGame()
{
    if (!SaveFileExists()) {
        MsgBox(QStringLiteral("No Saved games found!"));
        return;
    }
    if (MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo) ==
        MsgBoxAnswer::No)
        return;

    // The file is read and checked whole, and closed, before anything changes.
    const std::optional<QByteArray> bytes = ReadBounded();
    if (!bytes) {
        MsgBox(QStringLiteral("The saved game could not be read."), MsgBoxButtons::OK, ErrorTitle);
        return;
    }
    const auto parsed = ReadSaveFile(*bytes);
    if (!std::holds_alternative<SaveData>(parsed)) {
        MsgBox(QStringLiteral("Not a valid saved game"), MsgBoxButtons::OK, ErrorTitle);
        return;
    }
    Apply(std::get<SaveData>(parsed));
    MsgBox(QStringLiteral("Game Loaded!"));
}
