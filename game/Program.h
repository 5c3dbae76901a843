// Ending the program at once, without any further window handler.
// main.cpp sets the real ending; tests replace it with one that only records it.
#pragma once

namespace clickmonger {

void EndProgram();

// Who ends the program: the event loop in the game, a counter in tests.
class ProgramEnding {
  public:
    virtual ~ProgramEnding() = default;
    virtual void end() = 0;
};

// The real ending: leaves the event loop; no close or unload handler runs.
ProgramEnding& EventLoopEnding();

// Replaces who ends the program, set by main.cpp and the tests; nullptr for none. An end with
// none set stops a test or debug build (SeamNotSet); a player's build leaves the event loop.
void SetProgramEnding(ProgramEnding* ending);

} // namespace clickmonger
