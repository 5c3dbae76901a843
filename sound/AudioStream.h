// The small interface between the game and its audio module: one output stream that lives as
// long as the process, playing one clip at a time. The module is loaded at run time, so the
// sound server's client library stays out of the process until the first window is up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace clickmonger {

// A clip as the stream plays it: 16-bit mono samples at the stream's rate, made once and
// shared by the audio thread's store of clips and the stream that plays it.
using StreamClip = std::shared_ptr<const std::vector<int16_t>>;

class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // The rate of every clip handed to play().
    virtual int sampleRate() const = 0;
    // Plays `clip` from its first sample, cutting off whatever plays. Waits a short, bounded
    // time for the sound server if the stream is still (re)connecting; false when there is no
    // server to play on, and the clip is dropped.
    virtual bool play(StreamClip clip) = 0;
    // Why the last play() found no server, in the words of the server's client library.
    virtual std::string problem() const = 0;
    // The stream's volume, 0 to 100 percent of the server's normal, as the desktop's mixer
    // shows it; the server has it by the next play().
    virtual void setVolume(int percent) = 0;
};

// The one symbol the module exports: a new stream, already connecting, or nullptr.
extern "C" {
using OpenAudioStreamFunction = AudioStream* (*)();
}
inline constexpr const char* OpenAudioStreamSymbol = "clickmonger_open_audio_stream";

} // namespace clickmonger
