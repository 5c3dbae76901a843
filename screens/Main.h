// Start-up.
#pragma once

// The splash screen first, then the new-game defaults and the text tables.
void Main();
