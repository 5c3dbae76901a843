// The one place that knows how the program ends.
#include "game/Program.h"

#include "game/Seams.h"

#include <QCoreApplication>

namespace clickmonger {

namespace {

// Null until SetProgramEnding is called; EndProgram then falls back to the event-loop ending.
ProgramEnding* ending = nullptr;

class LeaveEventLoop : public ProgramEnding {
  public:
    void end() override { QCoreApplication::exit(0); }
};

} // namespace

void EndProgram()
{
    if (ending) {
        ending->end();
        return;
    }
    SeamNotSet("EndProgram", "SetProgramEnding");
    // SeamNotSet returns in a player's build, so the event loop is still left there.
    EventLoopEnding().end();
}

ProgramEnding& EventLoopEnding()
{
    // A function-local static: one instance, built on first use.
    static LeaveEventLoop leave;
    return leave;
}

void SetProgramEnding(ProgramEnding* replacement)
{
    ending = replacement;
}

} // namespace clickmonger
