// Where a save is written.
#include "game/save/SaveTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace clickmonger {

namespace {

// More links than anyone chains on purpose; a loop of links ends here too.
constexpr int MaxLinks = 40;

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

} // namespace clickmonger
