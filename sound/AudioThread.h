// The game's real audio output: clips decoded on a thread of their own and played on the one
// stream of the audio module, which that thread loads when the first clip (or the warm-up
// shortly after the first window) needs it. A slow sound server never holds up the event loop.
#pragma once

#include "game/SoundChoosers.h"
#include "sound/AudioStream.h"

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace clickmonger {

// What the audio thread did with the clip it took last.
// Undecodable: the bank has no such clip, or its image does not decode.
// NoAudioModule: the module was not found beside the binary nor in the install tree.
// NoDevice: no sound server answered in time.
// Why a clip stayed silent is logged under the category "clickmonger.sound", which says
// nothing unless switched on (QT_LOGGING_RULES="clickmonger.sound.info=true").
enum class PlaybackOutcome { None, Undecodable, NoAudioModule, NoDevice, Started };

class ThreadedAudioOutput final : public AudioOutput {
  public:
    ~ThreadedAudioOutput() override;
    // Leaves clip `id` of the bank for the audio thread, as playImage does. The thread reads,
    // decodes and resamples each clip of the bank once, the first time it plays, and keeps it.
    void play(int id) override;
    // Leaves the clip for the audio thread and returns; if clips pile up while the thread is
    // busy, only the newest plays. Without an application object nothing sounds.
    void playImage(const QByteArray& wavImage);
    // Loads the module and connects to the sound server ahead of the first clip.
    void warmUp();
    // The player's sound switch turned off: the thread and its stream go (shutDown).
    void stop() override;
    // The stream's volume from the next clip on.
    void setVolume(int percent) override;
    // Cuts off the clip and ends the thread; the next play starts a new one. False when the
    // thread did not finish in time and had to be left behind.
    bool shutDown();
    bool running() const;
    PlaybackOutcome lastOutcome() const { return outcome.load(); }
    // How many clips the thread has taken from the mailbox and played or dropped so far; the
    // last of them left lastOutcome().
    int clipsTaken() const { return taken.load(); }

  private:
    // A clip of the bank by its id, or (id 0) a WAV image of its own.
    struct Request {
        int id = 0;
        QByteArray image;
    };

    bool ensureThread();
    void post(Request request);
    void run(QStringList modulePaths);
    StreamClip prepare(const Request& request);
    void playOnStream(const Request& request);

    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // The mailbox, under the mutex.
    Request latest;
    bool hasLatest = false;
    bool stopping = false;
    bool finished = false;
    // The audio thread's own: the stream, the bank's clips at its rate, and whether the last
    // clip found a sound server.
    std::unique_ptr<AudioStream> stream;
    std::map<int, StreamClip> bankClips;
    bool serverMissing = false;

    int volumeOnStream = -1; // the audio thread's: what the stream was last told
    std::atomic<int> volume{100};
    std::atomic<PlaybackOutcome> outcome{PlaybackOutcome::None};
    std::atomic<int> taken{0};
};

// The one instance the sound bank uses when no test has replaced the output.
ThreadedAudioOutput& GameAudioOutput();

// Tests and benchmarks run from other folders than the game: they name the build folder, where
// the module lies beside the game binary.
void SetAudioModuleDirectory(const QString& directory);

} // namespace clickmonger
