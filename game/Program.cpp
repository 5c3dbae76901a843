// The production ending leaves the event loop; no close or unload handler runs.
#include "game/Program.h"

#include <QCoreApplication>

namespace clickmonger {

namespace {
std::function<void()> ending;
}

void EndProgram()
{
    if (ending)
        ending();
    else
        QCoreApplication::exit(0);
}

void SetProgramEnding(std::function<void()> replacement)
{
    ending = std::move(replacement);
}

} // namespace clickmonger
