// The windows' side of the rules' requests (game/WindowRequests.h).
#pragma once

#include "game/WindowRequests.h"

namespace clickmonger {

// The game's windows as the rules see them; Main sets them, and so do window tests.
WindowRequests& GameWindows();

} // namespace clickmonger
