#include "game/PlayerFolders.h"

#include <QDir>
#include <QFileInfo>

namespace clickmonger {

QString PlayerFolder(const char* variable, const char* fallback)
{
    QString home = qEnvironmentVariable(variable);
    if (!QDir::isAbsolutePath(home)) home = QDir::homePath() + '/' + QString::fromLatin1(fallback);
    return home + QStringLiteral("/clickmonger");
}

bool MakePlayerFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir()) return true;
    const QString parent = QFileInfo(folder).absolutePath();
    return parent != folder && MakePlayerFolder(parent) &&
           QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace clickmonger
