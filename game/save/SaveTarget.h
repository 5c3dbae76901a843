// Where a save is written: the save's name in the working directory, or the ordinary file that
// a symbolic link of that name leads to, where the kernel's rule for shared folders allows it.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace clickmonger {

// Why a save or a load was refused and where saves go: quiet unless switched on, for instance
// with QT_LOGGING_RULES="clickmonger.save.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcSave)

// The file a save of that name replaces or creates, or why there is none: only an ordinary
// file, reached directly or through symbolic links, or a new name in an existing folder. A link
// in a shared folder (world-writable and sticky, as /tmp) is followed only if it is the player's
// own or the folder owner's, as the kernel's protected_symlinks rule has it.
struct SaveTarget {
    QString path;    // as Qt opens it, whatever the working folder's name is made of
    QString refusal; // empty when path is the one to use
    bool inSharedFolder = false;
};
SaveTarget FindSaveTarget(const QString& name);

// An ordinary file by its place on disk, as the kernel knows it.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
};

// In a shared folder another user could put a link at the target between this look and
// QSaveFile's own (which follows links): the save first holds the name as an ordinary file of
// the player's, which nobody else may then remove or replace there. Returns why it cannot, or an
// empty text; made is set when the hold created the (empty) file.
QString HoldSharedName(const QString& path, std::optional<FileIdentity>& made);
// Removes the file HoldSharedName made, if it is still that empty file: for a save that failed.
void ReleaseSharedName(const QString& path, const FileIdentity& made);

} // namespace clickmonger
