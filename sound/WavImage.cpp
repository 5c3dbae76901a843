// The RIFF chunk walk over a clip's image and its decoding: 8-bit PCM by hand, MPEG layer 3
// through libmpg123 fed from memory.
#include "sound/WavImage.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace clickmonger {

namespace {

uint16_t Le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

uint32_t Le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t{u[0]} | (uint32_t{u[1]} << 8) | (uint32_t{u[2]} << 16) | (uint32_t{u[3]} << 24);
}

bool IsTag(const char* p, const char (&tag)[5])
{
    return std::memcmp(p, tag, 4) == 0;
}

// A ten-minute ceiling keeps a corrupt stream from growing without bound.
constexpr int64_t MaxSeconds = 600;

std::optional<DecodedClip> DecodePcm(const WavLayout& wav)
{
    DecodedClip clip;
    clip.sampleRate = static_cast<int>(wav.sampleRate);
    const char* bytes = wav.data.data();
    if (wav.bitsPerSample == 8) {
        clip.samples.resize(static_cast<size_t>(wav.data.size()));
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] =
                static_cast<int16_t>((static_cast<unsigned char>(bytes[i]) - 128) * 256);
    } else {
        clip.samples.resize(static_cast<size_t>(wav.data.size() / 2));
        for (size_t i = 0; i < clip.samples.size(); ++i)
            clip.samples[i] = static_cast<int16_t>(Le16(bytes + 2 * i));
    }
    if (clip.samples.empty()) return std::nullopt;
    return clip;
}

void InitMpg123Once()
{
    // Needed only before 1.27, harmless after; a function-local static runs it once.
    static const int initialised = mpg123_init();
    (void)initialised;
}

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};

std::optional<DecodedClip> DecodeMpeg(const WavLayout& wav)
{
    InitMpg123Once();
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle) return std::nullopt;
    mpg123_handle* mh = handle.get();
    // Gapless: the clip's encoder tag tells the decoder's delay and the padding at the end, so
    // the first sample out is the clip's first sound.
    mpg123_param(mh, MPG123_FLAGS, MPG123_QUIET | MPG123_MONO_MIX | MPG123_GAPLESS, 0.0);
    // Only 16-bit mono is allowed, at whatever rate the stream has.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(mh) != MPG123_OK) return std::nullopt;

    DecodedClip clip;
    int16_t out[8192];
    auto* outBytes = reinterpret_cast<unsigned char*>(out);
    size_t done = 0;
    auto input = reinterpret_cast<const unsigned char*>(wav.data.data());
    int result =
        mpg123_decode(mh, input, static_cast<size_t>(wav.data.size()), outBytes, sizeof out, &done);
    for (;;) {
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            if (channels != MPG123_MONO || encoding != MPG123_ENC_SIGNED_16 || rate <= 0)
                return std::nullopt;
            if (clip.sampleRate != 0 && clip.sampleRate != rate)
                break; // a second stream glued on at another rate: keep the first
            clip.sampleRate = static_cast<int>(rate);
        }
        // A new format is announced with no bytes yet: nothing to copy.
        const size_t count = done / sizeof(int16_t);
        clip.samples.insert(clip.samples.end(), out, out + count);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break; // MPG123_NEED_MORE at the end of the data, or an error
        if (clip.sampleRate > 0 &&
            static_cast<int64_t>(clip.samples.size()) > MaxSeconds * clip.sampleRate)
            return std::nullopt;
        result = mpg123_decode(mh, nullptr, 0, outBytes, sizeof out, &done);
    }
    if (clip.sampleRate <= 0 || clip.samples.empty()) return std::nullopt;
    return clip;
}

} // namespace

std::optional<WavLayout> ReadWavLayout(QByteArrayView image)
{
    if (image.size() < 12 || !IsTag(image.data(), "RIFF") || !IsTag(image.data() + 8, "WAVE"))
        return std::nullopt;
    // The RIFF length governs; bytes stored after it are not part of the clip.
    const int64_t riffEnd = int64_t{8} + Le32(image.data() + 4);
    if (riffEnd > image.size()) return std::nullopt;

    WavLayout wav;
    bool haveFormat = false;
    bool haveData = false;
    int64_t pos = 12;
    while (riffEnd - pos >= 8) {
        const char* header = image.data() + pos;
        const int64_t size = Le32(header + 4);
        const int64_t body = pos + 8;
        if (size > riffEnd - body) return std::nullopt;
        const char* p = image.data() + body;
        if (IsTag(header, "fmt ")) {
            if (size < 16) return std::nullopt;
            wav.formatTag = Le16(p);
            if (Le16(p + 2) != 1) return std::nullopt;
            wav.sampleRate = Le32(p + 4);
            wav.bitsPerSample = Le16(p + 14);
            haveFormat = true;
        } else if (IsTag(header, "fact")) {
            if (size >= 4) wav.factSamples = Le32(p);
        } else if (IsTag(header, "data")) {
            wav.data = QByteArrayView(p, size);
            haveData = true;
        }
        // Chunks start on even offsets; a pad byte follows an odd-sized one.
        pos = body + size + (size & 1);
    }
    if (!haveFormat || !haveData || wav.data.isEmpty() || wav.sampleRate == 0) return std::nullopt;
    const bool pcm =
        wav.formatTag == WavFormatPcm && (wav.bitsPerSample == 8 || wav.bitsPerSample == 16);
    if (!pcm && wav.formatTag != WavFormatMpegLayer3) return std::nullopt;
    return wav;
}

std::optional<DecodedClip> DecodeWav(QByteArrayView image)
{
    const std::optional<WavLayout> wav = ReadWavLayout(image);
    if (!wav) return std::nullopt;
    if (wav->formatTag == WavFormatPcm) return DecodePcm(*wav);
    return DecodeMpeg(*wav);
}

} // namespace clickmonger
