// Band-limited resampling with a Blackman-windowed sinc: linear interpolation would leave the
// images of an 11 kHz clip audible as a metallic hiss on a 44.1 kHz stream. The whole clip is
// done in one pass, a few output samples side by side, so that the processor is not kept
// waiting on one long chain of additions; each sample is still summed tap by tap.
#include "sound/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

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

// The kernel tabulated at Phases + 1 fractional positions, `taps` weights each.
struct Kernel {
    int reach = 0; // source samples used on each side of the position
    int taps = 0;
    std::vector<float> rows;
};

Kernel MakeKernel(int64_t from, int64_t to)
{
    Kernel kernel;
    // Going down in rate the cutoff falls below the source's own band edge, and the kernel
    // widens by as much to keep its steepness.
    const double cutoff = std::min(1.0, static_cast<double>(to) / static_cast<double>(from));
    kernel.reach = static_cast<int>(std::ceil(Zeros / cutoff));
    kernel.taps = 2 * kernel.reach;
    const int taps = kernel.taps;
    kernel.rows.resize(static_cast<size_t>((Phases + 1) * taps));
    for (int p = 0; p <= Phases; ++p) {
        const double frac = static_cast<double>(p) / Phases;
        float* row = &kernel.rows[static_cast<size_t>(p * taps)];
        double sum = 0;
        for (int t = 0; t < taps; ++t) {
            const double distance = (t - kernel.reach + 1) - frac;
            const double w =
                cutoff * Sinc(cutoff * distance) * Blackman(distance / (kernel.reach + 1));
            row[t] = static_cast<float>(w);
            sum += w;
        }
        // Unity gain at every phase, so a steady level stays steady.
        for (int t = 0; t < taps; ++t)
            row[t] = static_cast<float>(row[t] / sum);
    }
    return kernel;
}

// The weights for an output sample that lies `rem / to` of the way from one source sample to
// the next: the two nearest rows of the kernel, mixed.
void WeightsAt(const Kernel& kernel, int64_t rem, int64_t to, float* weights)
{
    const double frac = static_cast<double>(rem) / static_cast<double>(to);
    const double phase = frac * Phases;
    const int p = std::min(static_cast<int>(phase), Phases - 1);
    const float mix = static_cast<float>(phase - p);
    const float* a = &kernel.rows[static_cast<size_t>(p * kernel.taps)];
    const float* b = a + kernel.taps;
    for (int t = 0; t < kernel.taps; ++t)
        weights[t] = a[t] + (b[t] - a[t]) * mix;
}

// Rounds half away from zero, as std::round does, without its call into the maths library:
// this runs for every sample. Clamping first changes nothing, the bounds being whole.
int16_t ToSample(float value)
{
    const float clamped = std::clamp(value, -32768.0f, 32767.0f);
    auto whole = static_cast<int>(clamped); // toward zero
    const float rest = clamped - static_cast<float>(whole);
    if (rest >= 0.5f) ++whole;
    if (rest <= -0.5f) --whole;
    return static_cast<int16_t>(whole);
}

} // namespace

std::vector<int16_t> Resample(const DecodedClip& clip, int outputRate)
{
    const int64_t from = std::max(clip.sampleRate, 1);
    const int64_t to = std::max(outputRate, 1);
    const std::vector<int16_t>& in = clip.samples;
    const auto total =
        static_cast<size_t>((static_cast<int64_t>(in.size()) * to + from / 2) / from);
    if (from == to) return in;

    const Kernel kernel = MakeKernel(from, to);
    const auto taps = static_cast<size_t>(kernel.taps);
    // The source as floats with silence around it, where the kernel reaches past its ends.
    std::vector<float> source(in.size() + 2 * taps + 2, 0.0f);
    std::copy(in.begin(), in.end(), source.begin() + kernel.reach);

    // Output sample k lies at source position k * from / to: whole samples and a remainder in
    // steps of gcd(from, to), which takes to / gcd different values. When the clip is long
    // enough to meet each of them several times, their weights are worked out once.
    const int64_t step = std::gcd(from, to);
    const auto positions = static_cast<size_t>(to / step);
    const bool tabled = positions * 4 <= total;
    std::vector<float> table(tabled ? positions * taps : 0);
    for (size_t r = 0; r < (tabled ? positions : 0); ++r)
        WeightsAt(kernel, static_cast<int64_t>(r) * step, to, &table[r * taps]);

    constexpr size_t Lanes = 4;
    std::vector<float> scratch(Lanes * taps);
    std::vector<int16_t> out(total);
    int64_t whole = 0;
    int64_t rem = 0;
    for (size_t k = 0; k < total; k += Lanes) {
        const size_t lanes = std::min(Lanes, total - k);
        std::array<const float*, Lanes> weights{};
        std::array<const float*, Lanes> near{};
        for (size_t j = 0; j < Lanes; ++j) {
            if (j >= lanes) { // past the end: repeat the last sample's work, and drop it
                weights[j] = weights[0];
                near[j] = near[0];
                continue;
            }
            if (tabled) {
                weights[j] = &table[static_cast<size_t>(rem / step) * taps];
            } else {
                WeightsAt(kernel, rem, to, &scratch[j * taps]);
                weights[j] = &scratch[j * taps];
            }
            // Source samples whole - reach + 1 onwards, shifted by the silence in front.
            near[j] = &source[static_cast<size_t>(whole) + 1];
            rem += from;
            whole += rem / to;
            rem %= to;
        }
        // Four sums in registers, each added up tap by tap as a lone sample would be.
        float sum0 = 0, sum1 = 0, sum2 = 0, sum3 = 0;
        for (size_t t = 0; t < taps; ++t) {
            sum0 += weights[0][t] * near[0][t];
            sum1 += weights[1][t] * near[1][t];
            sum2 += weights[2][t] * near[2][t];
            sum3 += weights[3][t] * near[3][t];
        }
        const std::array<float, Lanes> sums{sum0, sum1, sum2, sum3};
        for (size_t j = 0; j < lanes; ++j)
            out[k + j] = ToSample(sums[j]);
    }
    return out;
}

} // namespace clickmonger
