// Band-limited resampling with a Blackman-windowed sinc: linear interpolation would leave the
// images of an 11 kHz clip audible as a metallic hiss on a 44.1 kHz stream.
#include "sound/ClipReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace clickmonger {

namespace {

constexpr int Phases = 256;
constexpr int Zeros = 8; // sinc zero crossings on each side at a cutoff of 1

double Sinc(double x)
{
    if (x == 0.0) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

// t runs from -1 to 1 across the kernel.
double Blackman(double t)
{
    return 0.42 + 0.5 * std::cos(std::numbers::pi * t) + 0.08 * std::cos(2 * std::numbers::pi * t);
}

} // namespace

ClipReader::ClipReader(DecodedClip clip, int outputRate)
    : in(std::move(clip.samples)), from(std::max(clip.sampleRate, 1)), to(std::max(outputRate, 1))
{
    total = static_cast<size_t>((static_cast<int64_t>(in.size()) * to + from / 2) / from);
    if (from == to) return;
    // Going down in rate the cutoff falls below the source's own band edge, and the kernel
    // widens by as much to keep its steepness.
    const double cutoff = std::min(1.0, static_cast<double>(to) / static_cast<double>(from));
    reach = static_cast<int>(std::ceil(Zeros / cutoff));
    const int taps = 2 * reach;
    kernel.resize(static_cast<size_t>((Phases + 1) * taps));
    for (int p = 0; p <= Phases; ++p) {
        const double frac = static_cast<double>(p) / Phases;
        float* row = &kernel[static_cast<size_t>(p * taps)];
        double sum = 0;
        for (int t = 0; t < taps; ++t) {
            const double distance = (t - reach + 1) - frac;
            const double w = cutoff * Sinc(cutoff * distance) * Blackman(distance / (reach + 1));
            row[t] = static_cast<float>(w);
            sum += w;
        }
        // Unity gain at every phase, so a steady level stays steady.
        for (int t = 0; t < taps; ++t)
            row[t] = static_cast<float>(row[t] / sum);
    }
}

float ClipReader::sampleAt(size_t k) const
{
    // Output sample k sits at source position k * from / to, kept exact in integers.
    const int64_t scaled = static_cast<int64_t>(k) * from;
    const int64_t whole = scaled / to;
    const double frac = static_cast<double>(scaled % to) / static_cast<double>(to);
    const double phase = frac * Phases;
    const int p = std::min(static_cast<int>(phase), Phases - 1);
    const float mix = static_cast<float>(phase - p);
    const int taps = 2 * reach;
    const float* a = &kernel[static_cast<size_t>(p * taps)];
    const float* b = a + taps;
    const int64_t first = whole - reach + 1;
    const int64_t count = static_cast<int64_t>(in.size());
    float sum = 0;
    for (int t = 0; t < taps; ++t) {
        const int64_t i = first + t;
        if (i < 0 || i >= count) continue;
        sum += (a[t] + (b[t] - a[t]) * mix) * in[static_cast<size_t>(i)];
    }
    return sum;
}

size_t ClipReader::read(int16_t* out, size_t frames)
{
    const size_t n = std::min(frames, total - next);
    if (from == to) {
        std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(next), n, out);
    } else {
        for (size_t i = 0; i < n; ++i) {
            const float s = std::round(sampleAt(next + i));
            out[i] = static_cast<int16_t>(std::clamp(s, -32768.0f, 32767.0f));
        }
    }
    next += n;
    return n;
}

} // namespace clickmonger
