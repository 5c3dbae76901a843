// The small interface between the game and its audio module: one output stream that lives as
// long as the process, fed by the clip that plays. The module is loaded at run time, so the
// sound server's client library stays out of the process until the first window is up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace clickmonger {

// A clip as the stream wants it: 16-bit mono at the stream's rate, read from the front.
class ClipSource {
  public:
    virtual ~ClipSource() = default;
    // Writes up to `frames` samples and returns how many; fewer means the clip has ended.
    virtual size_t read(int16_t* out, size_t frames) = 0;
};

class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // The rate every ClipSource handed to play() must deliver.
    virtual int sampleRate() const = 0;
    // Plays `clip` from its first sample, cutting off whatever plays. Waits a short, bounded
    // time for the sound server if the stream is still (re)connecting; false when there is no
    // server to play on, and the clip is dropped.
    virtual bool play(std::unique_ptr<ClipSource> clip) = 0;
};

// The one symbol the module exports: a new stream, already connecting, or nullptr.
extern "C" {
using OpenAudioStreamFunction = AudioStream* (*)();
}
inline constexpr const char* OpenAudioStreamSymbol = "clickmonger_open_audio_stream";

} // namespace clickmonger
