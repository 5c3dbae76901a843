// Where a save is written: the links followed by the kernel's rule for shared folders, and the
// hold on a new name in such a folder.
#include "game/save/SaveTarget.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clickmonger {

Q_LOGGING_CATEGORY(lcSave, "clickmonger.save", QtWarningMsg)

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

QString Shown(const QByteArray& path)
{
    return QFile::decodeName(path);
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Anyone may add names there, and only their owners may take them away: /tmp and its like.
bool IsShared(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

// The kernel's protected_symlinks rule: in a shared folder, only the player's own links and the
// folder owner's are followed. The game follows the links itself and gives the kernel only the
// end, so the kernel never gets to apply it.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    return !IsShared(folder) || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// A path relative to the working folder goes to Qt through the kernel's name for that folder:
// Qt would otherwise spell the folder out in UTF-8, which a folder named in another encoding
// does not survive. Returns an empty text where Qt cannot spell the rest either.
QString ForQt(const QByteArray& path)
{
    const QByteArray full = path.startsWith('/') ? path : "/proc/self/cwd/" + path;
    const QString spelled = QFile::decodeName(full);
    return QFile::encodeName(spelled) == full ? spelled : QString();
}

SaveTarget Found(const QByteArray& path, const struct stat& folder)
{
    const QString spelled = ForQt(path);
    if (spelled.isEmpty())
        return {{},
                QStringLiteral("%1 is a name in no encoding the game can write").arg(Shown(path))};
    return {spelled, {}, IsShared(folder)};
}

} // namespace

SaveTarget FindSaveTarget(const QString& name)
{
    QByteArray path = QFile::encodeName(name);
    for (int links = 0; links <= MaxLinks; ++links) {
        const QByteArray folderPath = FolderOf(path);
        struct stat folder {};
        if (::stat(folderPath.constData(), &folder) != 0 && errno != ENOENT && errno != ENOTDIR)
            return {{}, Shown(folderPath) + QStringLiteral(": ") + qt_error_string(errno)};
        if (!S_ISDIR(folder.st_mode))
            // Also at the end of a link to a save not made yet: nothing here makes folders.
            return {{}, QStringLiteral("the folder %1 does not exist").arg(Shown(folderPath))};
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return {{}, Shown(path) + QStringLiteral(": ") + qt_error_string(error)};
            return Found(path, folder); // a new name
        }
        if (S_ISREG(status.st_mode)) return Found(path, folder);
        if (!S_ISLNK(status.st_mode))
            return {{}, QStringLiteral("%1 is %2").arg(Shown(path), KindOf(status.st_mode))};
        if (!MayFollow(status, folder))
            return {{},
                    QStringLiteral("%1 is a link another user left in a shared folder")
                        .arg(Shown(path))};
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return {{},
                    Shown(path) + QStringLiteral(": ") +
                        qt_error_string(length < 0 ? errno : ENAMETOOLONG)};
        target.truncate(length);
        path = target.startsWith('/') || folderPath == "." ? target : folderPath + '/' + target;
    }
    return {{},
            QStringLiteral("%1 is a link in a loop or in a chain of more than %2 links")
                .arg(Shown(path))
                .arg(MaxLinks)};
}

QString HoldSharedName(const QString& path, std::optional<FileIdentity>& made)
{
    made.reset();
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    const bool created = fd >= 0;
    if (!created && errno == EEXIST)
        fd = ::open(native.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return path + QStringLiteral(": ") + qt_error_string(errno);
    struct stat status {};
    const bool held =
        ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    ::close(fd);
    if (!held && S_ISREG(status.st_mode))
        return QStringLiteral("%1 belongs to another user in a shared folder").arg(path);
    if (!held) return QStringLiteral("%1 changed while the game looked at it").arg(path);
    if (created) made = FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
    return {};
}

void ReleaseSharedName(const QString& path, const FileIdentity& made)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
        quint64(status.st_dev) == made.device && quint64(status.st_ino) == made.inode &&
        status.st_size == 0)
        ::unlink(native.constData());
}

} // namespace clickmonger
