// The save and load commands behind the main window's "save" and "load" words: questions,
// messages, the file on disk and the values of the game.
#include "game/save/SaveCommands.h"

#include "game/GameState.h"
#include "game/MsgBox.h"
#include "game/Numbers.h"
#include "game/WindowRequests.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveTarget.h"

#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clickmonger {

namespace {

const QString ErrorTitle = QStringLiteral("Error");

// An ordinary file at the save's name, reached as a save reaches it: a directory, a pipe or a
// device of the same name is no saved game (reading a pipe would hang the game), and neither is
// what a link another user left in a shared folder leads to.
bool IsExistingSave(const SaveTarget& target)
{
    struct stat status {};
    return target.refusal.isEmpty() &&
           ::stat(QFile::encodeName(target.path).constData(), &status) == 0 &&
           S_ISREG(status.st_mode);
}

bool SaveRefused(const QString& why)
{
    qCInfo(lcSave).noquote() << "save refused:" << why;
    return false;
}

// QSaveFile writes a temporary file beside the save and renames it over the old one only
// on commit, so a failed save never costs the player the previous one. It would rename it
// over whatever a link leads to, so it is given the ordinary file found at the end of the
// links, or refused. Unbuffered, because a buffered QSaveFile (Qt 6.4) drops the rest of a
// short write when the disk fills up and still commits the truncated file; unbuffered, the
// short write shows in write()'s count.
bool Commit(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveRefused(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return SaveRefused(file.errorString());
    }
    return file.commit() || SaveRefused(file.errorString());
}

// A save killed between QSaveFile's temporary and its rename can leave that temporary beside
// the save, on a file system without unnamed temporaries. It stays: nothing proves it is ours
// and not a file of the player's with a name like it (a backup, say), and it costs a few
// hundred bytes where a wrong guess costs the player their hero.
bool WriteAtomically(const QByteArray& bytes)
{
    const SaveTarget target = FindSaveTarget(SaveFileName);
    if (!target.refusal.isEmpty()) return SaveRefused(target.refusal);
    std::optional<FileIdentity> made;
    if (target.inSharedFolder) {
        const QString why = HoldSharedName(target.path, made);
        if (!why.isEmpty()) return SaveRefused(why);
    }
    const bool written = Commit(target.path, bytes);
    if (!written && made) ReleaseSharedName(target.path, *made);
    return written;
}

std::optional<SaveData> ValidSave(const QByteArray& bytes)
{
    auto parsed = ReadSaveFile(bytes);
    if (SaveData* data = std::get_if<SaveData>(&parsed)) return std::move(*data);
    const SaveFileProblem& problem = std::get<SaveFileProblem>(parsed);
    const QString where =
        problem.line ? QStringLiteral("line %1").arg(problem.line) : QStringLiteral("the file");
    qCInfo(lcSave).noquote() << QStringLiteral("load refused: %1: %2").arg(where, problem.why);
    return std::nullopt;
}

// Each saved value beside its place in the running game: one list for saving and loading.
template <class Data, class Copy> void PairSavedValues(Data& data, Copy copy)
{
    copy(data.clickCount, game.clickCount);
    copy(data.clicksToLevel, game.clicksToLevel);
    copy(data.level, game.level);
    copy(data.difficulty, game.difficulty);
    copy(data.eventIndex, game.eventIndex);
    copy(data.randomEventOrder, game.randomEventOrder);
    copy(data.statTexts, game.statValues);
}

void Apply(const SaveData& data)
{
    PutSavedValues(data);
    Windows().ShowStats();
    SetMessage(QStringLiteral("All of your valuable stats have been perfectly restored with "
                              "absolute digital accuracy!!!"));
}

} // namespace

// The name was an ordinary file a moment ago, but it may have been swapped since, or be one
// of the kernel's files whose reads wait for data (/proc/kmsg): opened without blocking and
// checked once open, nothing here can hang the game.
std::variant<QByteArray, ReadRefusal> ReadBounded(const QString& path)
{
    const auto refused = [&path](ReadRefusal refusal, const QString& why) {
        qCInfo(lcSave).noquote() << QStringLiteral("load refused: %1: %2").arg(path, why);
        return refusal;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return refused(ReadRefusal::Unreadable, qt_error_string());
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refused(ReadRefusal::Unreadable, file.errorString());
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return refused(ReadRefusal::NotAnOrdinaryFile, QStringLiteral("no ordinary file"));
    // A huge file is refused without being read.
    QByteArray bytes = file.read(MaxSaveFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(ReadRefusal::Unreadable, file.errorString());
    return bytes;
}

void PutSavedValues(const SaveData& data)
{
    PairSavedValues(data, [](const auto& saved, auto& running) { running = saved; });
    game.levelDisplay = PlainDecimal(data.level);
}

SaveData CurrentGame()
{
    SaveData data;
    PairSavedValues(data, [](auto& saved, const auto& running) { saved = running; });
    return data;
}

void SaveGame()
{
    const bool existed = IsExistingSave(FindSaveTarget(SaveFileName));
    const QString question = existed ? QStringLiteral("Will you overwrite the previous save?")
                                     : QStringLiteral("Create a new save game?");
    if (MsgBox(question, MsgBoxButtons::YesNo) == MsgBoxAnswer::No) return;

    const std::optional<QByteArray> bytes = SaveFileBytes(CurrentGame());
    if (!bytes)
        SaveRefused(QStringLiteral("a stat or the difficulty holds text that would not read back"));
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
    const SaveTarget target = FindSaveTarget(SaveFileName);
    if (!IsExistingSave(target)) {
        qCInfo(lcSave).noquote() << "load refused:"
                                 << (target.refusal.isEmpty()
                                         ? QStringLiteral("no ordinary file %1 in the working "
                                                          "folder")
                                               .arg(SaveFileName)
                                         : target.refusal);
        MsgBox(QStringLiteral("No Saved games found!"));
        return;
    }
    if (MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo) ==
        MsgBoxAnswer::No)
        return;

    // The file is read and checked whole, and closed, before anything changes.
    const std::variant<QByteArray, ReadRefusal> read = ReadBounded(target.path);
    const ReadRefusal* refusal = std::get_if<ReadRefusal>(&read);
    if (refusal && *refusal == ReadRefusal::Unreadable) {
        MsgBox(QStringLiteral("The saved game could not be read."), MsgBoxButtons::OK, ErrorTitle);
        return;
    }
    // Something that is no ordinary file any more is no saved game.
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    const std::optional<SaveData> data = bytes ? ValidSave(*bytes) : std::nullopt;
    if (!data) {
        MsgBox(QStringLiteral("Not a valid saved game"), MsgBoxButtons::OK, ErrorTitle);
        return;
    }
    Apply(*data);
    MsgBox(QStringLiteral("Game Loaded!"));
}

} // namespace clickmonger
