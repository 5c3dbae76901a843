// A decoded clip brought to the output stream's rate, once, when the clip is first needed: the
// stream runs at one rate for the life of the game, while the bank's clips come at seven.
#pragma once

#include "sound/WavImage.h"

#include <cstdint>
#include <vector>

namespace clickmonger {

// The clip at `outputRate`, band-limited with a Blackman-windowed sinc: as many samples as the
// clip lasts at that rate, to the nearest sample.
std::vector<int16_t> Resample(const DecodedClip& clip, int outputRate);

} // namespace clickmonger
