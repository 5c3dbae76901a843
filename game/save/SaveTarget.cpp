// Where a save is written, and the leftovers of saves killed before they were done.
#include "game/save/SaveTarget.h"

#include "game/save/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace clickmonger {

Q_LOGGING_CATEGORY(lcSave, "clickmonger.save", QtWarningMsg)

namespace {

// More links than anyone chains on purpose; a loop of links ends here too.
constexpr int MaxLinks = 40;

// A save writes a few hundred bytes and renames them at once; a temporary unchanged for this
// long belongs to no save in progress, in this game or another one saving in the same folder.
constexpr qint64 LeftoverAgeSeconds = 10 * 60;

QString KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return QStringLiteral("a directory");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("no ordinary file");
}

} // namespace

SaveTarget FindSaveTarget(const QString& name)
{
    QString path = QDir::current().absoluteFilePath(name);
    for (int links = 0; links <= MaxLinks; ++links) {
        const QByteArray native = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(native.constData(), &status) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return {path, path + QStringLiteral(": ") + qt_error_string(error)};
            // A new name, also at the end of a link to a save not made yet: its folder must be
            // there, as nothing here makes folders.
            const QString folder = QFileInfo(path).absolutePath();
            if (QFileInfo(folder).isDir()) return {path, {}};
            return {path, QStringLiteral("the folder %1 does not exist").arg(folder)};
        }
        if (S_ISREG(status.st_mode)) return {path, {}};
        if (!S_ISLNK(status.st_mode))
            return {path, QStringLiteral("%1 is %2").arg(path, KindOf(status.st_mode))};
        path = QFileInfo(path).symLinkTarget();
    }
    return {path, QStringLiteral("%1 is a link in a loop or in a chain of more than %2 links")
                      .arg(path)
                      .arg(MaxLinks)};
}

int ClearSaveLeftovers(const QString& savePath)
{
    const QFileInfo save(savePath);
    QDir folder = save.absoluteDir();
    // Exactly what QSaveFile appends to the name: a dot and six random letters.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(save.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDateTime settled = QDateTime::currentDateTime().addSecs(-LeftoverAgeSeconds);
    int cleared = 0;
    // Ordinary files only: no link (whatever it leads to), no pipe, device or folder.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!temporary.match(entry.fileName()).hasMatch() || !entry.isFile() || entry.isSymLink() ||
            entry.ownerId() != ::geteuid() || entry.size() > MaxSaveFileBytes ||
            entry.lastModified() > settled)
            continue;
        if (!folder.remove(entry.fileName())) continue;
        qCInfo(lcSave).noquote() << "removed" << entry.filePath()
                                 << "left behind by a save that was killed";
        ++cleared;
    }
    return cleared;
}

} // namespace clickmonger
