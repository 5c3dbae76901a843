// Where a save is written: the save's name in the working directory, or the ordinary file that
// a symbolic link of that name leads to; and the temporaries of saves killed half-way there.
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace clickmonger {

// Why a save or a load was refused, where saves go, which leftovers went: quiet unless
// switched on, for instance with QT_LOGGING_RULES="clickmonger.save.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcSave)

// The file a save of that name replaces or creates, or why there is none: only an ordinary
// file, reached directly or through symbolic links, or a new name in an existing folder.
struct SaveTarget {
    QString path;
    QString refusal; // empty when path is the one to write
};
SaveTarget FindSaveTarget(const QString& name);

// Removes the temporaries that QSaveFile left beside the save at savePath when a save was
// killed before it could rename them: "<save's name>.XXXXXX" with six letters, an ordinary file
// of ours, no larger than a save, and unchanged for long enough not to be another save in
// progress. Returns how many went.
int ClearSaveLeftovers(const QString& savePath);

} // namespace clickmonger
