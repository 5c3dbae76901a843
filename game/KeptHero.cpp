// Keeping the hero between starts: the file in the state folder, written as a save is, read
// back after the splash, put aside (never deleted) when it cannot be read.
#include "game/KeptHero.h"

#include "game/GameState.h"
#include "game/MsgBox.h"
#include "game/Numbers.h"
#include "game/PlayerFolders.h"
#include "game/Texts.h"
#include "game/WindowRequests.h"
#include "game/save/SaveCommands.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace clickmonger {

namespace {

struct Keeper {
    QString folder;      // empty: keeping is off
    QByteArray lastKept; // what the kept file holds by this game's hand, written or read
    bool heroEnded = false;
    bool failureTold = false;
    QString startNotice; // for the player after the splash
};
Keeper keeper;

QString KeptHeroPath()
{
    return keeper.folder + QLatin1Char('/') + KeptHeroFileName;
}

// Renames without ever replacing a file already at the new name; a file system that cannot
// promise that gets a new hard link and the old name's removal instead.
bool RenameToNewName(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return ::link(from.constData(), to.constData()) == 0 && ::unlink(from.constData()) == 0;
}

// The unreadable file, under the first of hero.cmv.unreadable, .unreadable-2, ... not taken yet.
QString PutAside(const QString& path)
{
    for (int n = 1; n < 1000; ++n) {
        const QString aside = path + QStringLiteral(".unreadable") +
                              (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        if (RenameToNewName(QFile::encodeName(path), QFile::encodeName(aside))) return aside;
        if (errno != EEXIST) return {};
    }
    return {};
}

std::optional<SaveData> ReadKeptHero(const QByteArray& bytes)
{
    auto parsed = ReadSaveFile(bytes);
    if (SaveData* data = std::get_if<SaveData>(&parsed)) return std::move(*data);
    return std::nullopt;
}

// The kept values in place of the new hero's, as a load puts them; the main window shows them
// when it is made.
void Continue(const SaveData& data)
{
    PutSavedValues(data);
    game.message = QStringLiteral("Welcome back! Your hero is as you left it. "
                                  "Right-click for a new hero.");
}

void PutUnreadableAside(const QString& path)
{
    const QString aside = PutAside(path);
    if (aside.isEmpty()) {
        // It stays where it is, and nothing may be written over it.
        keeper.startNotice = QStringLiteral("Your hero from last time could not be read, so a "
                                            "new hero starts. It is not kept: %1 is in the way.")
                                 .arg(path);
        keeper.folder.clear();
        return;
    }
    keeper.startNotice = QStringLiteral("Your hero from last time could not be read, so a new "
                                        "hero starts. The file is kept for you as %1.")
                             .arg(aside);
}

// QSaveFile writes beside the kept file and renames only on commit: a full disk or a killed
// game leaves the last kept hero whole. Unbuffered, so that a short write shows (SaveCommands).
QString Write(const QString& path, const QByteArray& bytes)
{
    if (!MakePlayerFolder(keeper.folder))
        return QStringLiteral("the folder %1 could not be made").arg(keeper.folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    return file.commit() ? QString() : file.errorString();
}

// Returns why the hero could not be kept, or an empty text.
QString Keep()
{
    if (keeper.folder.isEmpty() || keeper.heroEnded) return {};
    const std::optional<QByteArray> bytes = SaveFileBytes(CurrentGame());
    if (!bytes) return QStringLiteral("a stat holds text that would not read back");
    if (*bytes == keeper.lastKept) return {};
    const QString why = Write(KeptHeroPath(), *bytes);
    if (why.isEmpty()) keeper.lastKept = *bytes;
    return why;
}

QString NotKept(const QString& why)
{
    keeper.failureTold = true;
    qCInfo(lcSave).noquote() << "the hero could not be kept:" << why;
    return QStringLiteral("Your hero could not be kept for the next start (%1). "
                          "The game plays on.")
        .arg(why);
}

} // namespace

void SetKeptHeroFolder(const QString& folder)
{
    keeper = Keeper();
    keeper.folder = folder;
}

bool KeepingHero()
{
    return !keeper.folder.isEmpty();
}

void ContinueKeptHero()
{
    if (keeper.folder.isEmpty()) return;
    const QString path = KeptHeroPath();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return;
    const std::variant<QByteArray, ReadRefusal> read = ReadBounded(path);
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    const std::optional<SaveData> data = bytes ? ReadKeptHero(*bytes) : std::nullopt;
    if (!data) {
        PutUnreadableAside(path);
        return;
    }
    Continue(*data);
    keeper.lastKept = *bytes;
}

void SayWhatBecameOfTheKeptHero()
{
    if (keeper.startNotice.isEmpty()) return;
    const QString notice = std::exchange(keeper.startNotice, QString());
    MsgBox(notice);
}

void KeepHero()
{
    const QString why = Keep();
    if (!why.isEmpty() && !keeper.failureTold) MsgBox(NotKept(why));
}

void KeepHeroAtClose()
{
    const QString why = Keep();
    if (!why.isEmpty() && !keeper.failureTold)
        std::fprintf(stderr, "clickmonger: %s\n", qPrintable(NotKept(why)));
}

void KeepHeroWhenTheProcessExits()
{
    // Exit handlers and static objects go in the reverse order of their making: what writing a
    // hero needs (the save format's patterns, say) is made first, so that it is still there when
    // this handler runs.
    SaveFileBytes(CurrentGame());
    std::atexit(KeepHeroAtClose);
}

void StartNewHero()
{
    game = GameState{};
    NewGame();
    LoadTexts();
    Windows().HideLevelUp();
    Windows().HideDialog();
    Windows().ShowStats();
    Windows().ShowMessage();
    keeper.heroEnded = false;
    KeepHero();
}

void EndKeptHero()
{
    keeper.heroEnded = true;
    if (keeper.folder.isEmpty() || keeper.lastKept.isEmpty()) return;
    const std::variant<QByteArray, ReadRefusal> read = ReadBounded(KeptHeroPath());
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    if (bytes && *bytes == keeper.lastKept) QFile::remove(KeptHeroPath());
}

} // namespace clickmonger
