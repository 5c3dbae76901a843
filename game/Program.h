// Ending the program at once, without any further window handler.
// Tests replace the ending with one that only records it.
#pragma once

#include <functional>

namespace clickmonger {

void EndProgram();

// Replaces what EndProgram does; an empty function brings back the real ending.
void SetProgramEnding(std::function<void()> ending);

} // namespace clickmonger
