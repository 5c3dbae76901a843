// Start-up.
#pragma once

// The rules' windows and message boxes, the splash screen first, the new-game defaults and the
// text tables.
void Main();
