// The game's real audio output: clips decoded on a thread of their own and played on the one
// stream of the audio module, which that thread loads when the first clip (or the warm-up
// shortly after the first window) needs it. A slow sound server never holds up the event loop.
#pragma once

#include "game/Sound.h"
#include "sound/AudioStream.h"

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace clickmonger {

// What the audio thread did with the clip it took last.
// NoAudioModule: the module was not found beside the binary nor in the install tree.
// NoDevice: no sound server answered in time.
enum class PlaybackOutcome { None, Undecodable, NoAudioModule, NoDevice, Started };

class ThreadedAudioOutput final : public AudioOutput {
  public:
    ~ThreadedAudioOutput() override;
    // Takes clip `id` from the bank and plays it as playImage does; an id the bank does not
    // hold plays nothing.
    void play(int id) override;
    // Leaves the clip for the audio thread and returns; if clips pile up while the thread is
    // busy, only the newest plays. Without an application object nothing sounds.
    void playImage(const QByteArray& wavImage);
    // Loads the module and connects to the sound server ahead of the first clip.
    void warmUp();
    // Cuts off the clip and ends the thread; the next play starts a new one. False when the
    // thread did not finish in time and had to be left behind.
    bool shutDown();
    bool running() const;
    PlaybackOutcome lastOutcome() const { return outcome.load(); }
    // How many clips the thread has taken from the mailbox so far.
    int clipsTaken() const { return taken.load(); }

  private:
    bool ensureThread();
    void run(QStringList modulePaths);
    void playOnStream(const QByteArray& image);

    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    // The mailbox, under the mutex.
    QByteArray latest;
    bool hasLatest = false;
    bool stopping = false;
    bool finished = false;
    // The audio thread's own.
    std::unique_ptr<AudioStream> stream;

    std::atomic<PlaybackOutcome> outcome{PlaybackOutcome::None};
    std::atomic<int> taken{0};
};

// The one instance the sound bank uses when no test has replaced the output.
ThreadedAudioOutput& GameAudioOutput();

// Tests and benchmarks run from other folders than the game: they name the build folder, where
// the module lies beside the game binary.
void SetAudioModuleDirectory(const QString& directory);

} // namespace clickmonger
