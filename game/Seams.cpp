// Whether a missing seam stops the program is decided when the rules are built
// (CLICKMONGER_STRICT_SEAMS, in test and debug builds: game/CMakeLists.txt).
#include "game/Seams.h"

#include <QtGlobal>

namespace clickmonger {

void SeamNotSet(const char* seam, const char* setter)
{
#ifdef CLICKMONGER_STRICT_SEAMS
    qFatal("Clickmonger: %s was used before %s set it", seam, setter);
#else
    Q_UNUSED(seam)
    Q_UNUSED(setter)
#endif
}

} // namespace clickmonger
