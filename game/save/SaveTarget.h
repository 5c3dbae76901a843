// Where a save is written: the save's name in the working directory, or the ordinary file that
// a symbolic link of that name leads to.
#pragma once

#include <QString>

namespace clickmonger {

// The file a save of that name replaces or creates, or why there is none: only an ordinary
// file, reached directly or through symbolic links, or a new name in an existing folder.
struct SaveTarget {
    QString path;
    QString refusal; // empty when path is the one to write
};
SaveTarget FindSaveTarget(const QString& name);

} // namespace clickmonger
