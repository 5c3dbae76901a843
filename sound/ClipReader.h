// A decoded clip read out at the output stream's rate: the stream runs at one rate for the
// life of the game, while the bank's clips come at seven different ones.
#pragma once

#include "sound/AudioStream.h"
#include "sound/WavImage.h"

#include <vector>

namespace clickmonger {

class ClipReader final : public ClipSource {
  public:
    ClipReader(DecodedClip clip, int outputRate);
    size_t read(int16_t* out, size_t frames) override;
    // Samples the whole clip comes to at the output rate.
    size_t length() const { return total; }

  private:
    float sampleAt(size_t k) const;

    std::vector<int16_t> in;
    int64_t from = 1;
    int64_t to = 1;
    size_t total = 0;
    size_t next = 0;
    // A windowed-sinc kernel tabulated at Phases + 1 fractional positions, Taps weights each.
    int reach = 0; // source samples used on each side of the position
    std::vector<float> kernel;
};

} // namespace clickmonger
