// The player's own folders as the XDG base directories name them, and how the game makes one.
#include "game/PlayerFolders.h"

#include <QDir>
#include <QFileInfo>

namespace clickmonger {

QString PlayerFolder(const char* variable, const char* fallback)
{
    const QString base = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(base)) return base + QStringLiteral("/clickmonger");
    // Not Qt's home folder, which is the root folder when HOME names none.
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) return QString();
    return home + '/' + QString::fromLatin1(fallback) + QStringLiteral("/clickmonger");
}

bool MakePlayerFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).absolutePath();
    return parent != folder && MakePlayerFolder(parent) &&
           QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace clickmonger
