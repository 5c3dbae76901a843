// The text tables of GameState: narration lines, cheers and the events with their outcomes.
#pragma once

namespace clickmonger {

// Fills the narration, cheer and event tables of GameState; entry 12 of the narration draws
// its colour afresh each time.
void LoadTexts();

} // namespace clickmonger
