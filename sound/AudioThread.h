// The game's real audio output: clips decoded and played on a QAudioSink that lives on a
// thread of its own, so a slow sound server never holds up the event loop.
#pragma once

#include "sound/Sound.h"

#include <atomic>

class QThread;
class SinkWorker;

// What the audio thread did with the clip it took last.
enum class PlaybackOutcome { None, Undecodable, NoDevice, Refused, Started };

class ThreadedAudioOutput final : public AudioOutput {
  public:
    ~ThreadedAudioOutput() override;
    // Queues the clip and returns; if clips pile up while the thread is busy, only the newest
    // plays. Without an application object there is no thread and nothing sounds.
    void play(int id, const QByteArray& wavImage) override;
    // Cuts off the clip and joins the thread; the next play starts a new one. False when the
    // thread is stuck on a hung sound server and had to be left behind.
    bool shutDown();
    bool running() const;
    PlaybackOutcome lastOutcome() const { return outcome.load(); }
    // How many clips the thread has taken from the queue so far.
    int clipsTaken() const { return taken.load(); }

  private:
    friend class SinkWorker;
    void start();

    QThread* thread = nullptr;
    SinkWorker* worker = nullptr;
    std::atomic<PlaybackOutcome> outcome{PlaybackOutcome::None};
    std::atomic<int> taken{0};
};

// The one instance the sound bank uses when no test has replaced the output.
ThreadedAudioOutput& GameAudioOutput();
