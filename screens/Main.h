// Start-up.
#pragma once

namespace clickmonger {

// The splash screen first, then the new-game defaults and the text tables.
void Main();

} // namespace clickmonger
