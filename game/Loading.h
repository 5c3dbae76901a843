// The splash screen's fake loading sequence: invented stages by bands of progress, random
// steps, and done at 100. The splash's timer ticks it.
#pragma once

namespace clickmonger {

// Whether the sequence has reached 100.
bool LoadingDone();
// One tick: the last stretch from 90 is one jump to 100; below it, a random step and the
// stage text of the band.
void AdvanceLoading();
// The orb on the title picture: straight to 100.
void SkipLoading();

} // namespace clickmonger
