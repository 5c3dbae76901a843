// Reading the clips' WAV images: the RIFF chunk walk and the decoding of 8-bit PCM and
// MPEG layer 3 data into 16-bit mono samples.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace clickmonger {

// What the "fmt ", "fact" and "data" chunks of a well-formed mono image say.
struct WavLayout {
    uint16_t formatTag = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    std::optional<uint32_t> factSamples;
    QByteArrayView data; // points into the image it was read from
};

struct DecodedClip {
    int sampleRate = 0;
    std::vector<int16_t> samples;
};

inline constexpr uint16_t WavFormatPcm = 1;
inline constexpr uint16_t WavFormatMpegLayer3 = 0x55;

// Nullopt for anything that is not a mono RIFF/WAVE image of a format we can play.
std::optional<WavLayout> ReadWavLayout(QByteArrayView image);
// The clip as 16-bit samples at its own rate; nullopt when it cannot be read or decoded.
std::optional<DecodedClip> DecodeWav(QByteArrayView image);

} // namespace clickmonger
