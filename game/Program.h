// Ending the program at once, without any further window handler.
// main.cpp sets the real ending; tests replace it with one that only records it.
#pragma once

#include <functional>

namespace clickmonger {

void EndProgram();

// The real ending: leaves the event loop; no close or unload handler runs.
void LeaveEventLoop();

// Replaces what EndProgram does; an empty function for none. An end with none set stops a test
// or debug build (SeamNotSet); a player's build leaves the event loop.
void SetProgramEnding(std::function<void()> ending);

} // namespace clickmonger
