// The windows' side of the rules' requests (game/Screens.h).
#pragma once

#include "game/Screens.h"

namespace clickmonger {

// The game's windows as the rules see them; Main sets them, and so do window tests.
Screens& GameWindows();

} // namespace clickmonger
