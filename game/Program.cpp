// The one place that knows how the program ends.
#include "game/Program.h"

#include "game/Seams.h"

#include <QCoreApplication>

namespace clickmonger {

namespace {
std::function<void()> ending;
}

void EndProgram()
{
    if (ending) {
        ending();
        return;
    }
    SeamNotSet("EndProgram", "SetProgramEnding");
    LeaveEventLoop();
}

void LeaveEventLoop()
{
    QCoreApplication::exit(0);
}

void SetProgramEnding(std::function<void()> replacement)
{
    ending = std::move(replacement);
}

} // namespace clickmonger
