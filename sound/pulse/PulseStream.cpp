// The audio module: one PulseAudio playback stream for the life of the game, corked between
// clips (PipeWire desktops serve the same protocol through pipewire-pulse). The game loads this
// module on its audio thread, so libpulse and its dependencies stay out of start-up.
#include "sound/AudioStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace clickmonger {

namespace {

constexpr int Rate = 44100;
// libpulse's record of a stream's sample format.
using SampleFormat = pa_sample_spec;
constexpr SampleFormat StreamFormat{PA_SAMPLE_S16LE, Rate, 1};
// A clip is written whole as it starts, so the stream never has to ask for more while it plays
// (the longest clip, the fanfare, lasts 6.49 s): nothing of the game wakes until the clip
// ends, and a clip plays on whole while a busy machine keeps this process off the processor.
// A replacing clip flushes what is left of the one before, so the size costs no latency.
constexpr pa_usec_t BufferedUsec = 8'000'000;
// After a flush the server waits for this much before it plays; the clip is there by then.
constexpr pa_usec_t RestartUsec = 20'000;
// How long a clip may wait for the server while the stream (re)connects; longer, and the
// player would hear it out of step with the click.
constexpr auto Patience = std::chrono::milliseconds(250);
// Corking waits this much past the moment the server gives for the clip's last sample.
constexpr pa_usec_t EndMarginUsec = 50'000;

// How the server is asked to run. PulseAudio rewinds what the sink has mixed ahead when a
// clip is flushed and replaced, so its sink may run at a latency of seconds, waking rarely,
// and the new clip still sounds at once. PipeWire's graph runs in cycles of one quantum, its
// shortest node's latency, and cannot take back a cycle: there the stream asks for 10 ms.
struct ServerPace {
    pa_usec_t requestUsec;
    pa_stream_flags_t flags;
};

ServerPace PaceFor(std::string_view serverName)
{
    if (serverName.find("PipeWire") != std::string_view::npos) {
        // pipewire-pulse takes the latency of a stream without early requests to be its buffer
        // less two requests: long requests, and 10 ms of latency.
        return {(BufferedUsec - 10'000) / 2, PA_STREAM_START_CORKED};
    }
    // With early requests PulseAudio sets the sink's latency to the request size (as far as the
    // sink allows), and asks for data only once that much has played.
    return {2'000'000,
            static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_EARLY_REQUESTS)};
}

class MainloopLock {
  public:
    explicit MainloopLock(pa_threaded_mainloop* loop) : loop(loop)
    {
        pa_threaded_mainloop_lock(loop);
    }
    ~MainloopLock() { pa_threaded_mainloop_unlock(loop); }
    MainloopLock(const MainloopLock&) = delete;
    MainloopLock& operator=(const MainloopLock&) = delete;

  private:
    pa_threaded_mainloop* loop;
};

class PulseStream final : public AudioStream {
  public:
    // Takes a main loop that runs already.
    explicit PulseStream(pa_threaded_mainloop* running) : loop(running)
    {
        MainloopLock lock(loop);
        connect();
    }

    ~PulseStream() override
    {
        {
            MainloopLock lock(loop);
            disconnect();
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    int sampleRate() const override { return Rate; }

    bool play(StreamClip clip) override
    {
        MainloopLock lock(loop);
        // The server went away (or was never there): a new connection may find it back.
        if (connectionLost()) {
            disconnect();
            connect();
        }
        if (!waitUntilReady()) return false;
        if (!volumeSent) sendVolume();
        // A server that has not yet read the clip before (frozen, or slow) would have every clip
        // piled up for it in this process: the newest waits for its answer instead, in place of
        // any that waited before.
        if (awaitingServer)
            next = std::move(clip);
        else
            start(std::move(clip));
        return true;
    }

    std::string problem() const override
    {
        MainloopLock lock(loop);
        return why;
    }

    void setVolume(int percent) override
    {
        MainloopLock lock(loop);
        volume = static_cast<pa_volume_t>(PA_VOLUME_NORM * std::clamp(percent, 0, 100) / 100);
        volumeSent = false;
    }

  private:
    static void Release(pa_operation* operation)
    {
        if (operation) pa_operation_unref(operation);
    }

    void start(StreamClip clip)
    {
        playing = std::move(clip);
        written = 0;
        ++clipsStarted;
        stopEndTimer();
        // The old clip's buffered rest goes; the new one starts at the next sample the server
        // plays. The server answers the flush once it has read it, and so everything sent before.
        awaitAnswer(pa_stream_flush(stream, &PulseStream::OnAnswer, this));
        feed();
        if (pa_stream_is_corked(stream) == 1) Release(pa_stream_cork(stream, 0, nullptr, nullptr));
    }

    void awaitAnswer(pa_operation* question)
    {
        awaitingServer = question != nullptr;
        Release(question);
    }

    static void OnAnswer(pa_stream* stream, int success, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        // libpulse stops waiting for an answer after 30 s; the server may still be frozen with
        // all that was sent unread, so the stream asks again rather than send more.
        if (!success && pa_context_errno(me->context) == PA_ERR_TIMEOUT) {
            me->awaitAnswer(pa_stream_update_timing_info(stream, &PulseStream::OnAnswer, self));
            return;
        }
        me->awaitingServer = false;
        if (me->next) me->start(std::exchange(me->next, nullptr));
    }

    void connect()
    {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Clickmonger");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "clickmonger");
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Clickmonger",
                                               properties);
        pa_proplist_free(properties);
        if (!context) return;
        pa_context_set_state_callback(context, &PulseStream::OnContextState, this);
        // A game must not start a sound server of its own: without one it is silent.
        pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
    }

    void disconnect()
    {
        playing.reset();
        next.reset();
        awaitingServer = false; // the connection's questions go with it, unanswered
        stopEndTimer();
        if (stream) {
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_set_underflow_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
            stream = nullptr;
        }
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
    }

    bool connectionLost() const
    {
        if (!context || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) return true;
        return stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream));
    }

    bool ready() const { return stream && pa_stream_get_state(stream) == PA_STREAM_READY; }

    // Called with the lock held; lets go of it while it waits, so the mainloop can connect.
    bool waitUntilReady()
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!ready()) {
            if (connectionLost()) {
                why = context ? pa_strerror(pa_context_errno(context)) : "no connection";
                return false;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                why = "the server did not answer within 250 ms";
                return false;
            }
            pa_threaded_mainloop_unlock(loop);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pa_threaded_mainloop_lock(loop);
        }
        return true;
    }

    void openStream(const ServerPace& pace)
    {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
        stream = pa_stream_new_with_proplist(context, "Clickmonger sounds", &StreamFormat, nullptr,
                                             properties);
        pa_proplist_free(properties);
        if (!stream) return;
        pa_stream_set_write_callback(stream, &PulseStream::OnWritable, this);
        pa_stream_set_underflow_callback(stream, &PulseStream::OnUnderflow, this);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferedUsec, &StreamFormat));
        attributes.prebuf = static_cast<uint32_t>(pa_usec_to_bytes(RestartUsec, &StreamFormat));
        attributes.minreq =
            static_cast<uint32_t>(pa_usec_to_bytes(pace.requestUsec, &StreamFormat));
        attributes.fragsize = static_cast<uint32_t>(-1);
        const pa_cvolume levels = Levels();
        pa_stream_connect_playback(stream, nullptr, &attributes, pace.flags, &levels, nullptr);
        volumeSent = true;
    }

    pa_cvolume Levels() const
    {
        pa_cvolume levels;
        pa_cvolume_set(&levels, StreamFormat.channels, volume);
        return levels;
    }

    void sendVolume()
    {
        const pa_cvolume levels = Levels();
        Release(pa_context_set_sink_input_volume(context, pa_stream_get_index(stream), &levels,
                                                 nullptr, nullptr));
        volumeSent = true;
    }

    // Writes what is left of the playing clip, in blocks of the memory it shares with the
    // server. A clip shorter than the buffer the server waits for is started by hand.
    void feed()
    {
        if (!playing) return;
        const size_t length = playing->size();
        while (written < length) {
            void* data = nullptr;
            size_t bytes = (length - written) * sizeof(int16_t);
            if (pa_stream_begin_write(stream, &data, &bytes) < 0 || !data) return;
            const size_t samples = std::min(bytes / sizeof(int16_t), length - written);
            std::memcpy(data, playing->data() + written, samples * sizeof(int16_t));
            pa_stream_write(stream, data, samples * sizeof(int16_t), nullptr, 0, PA_SEEK_RELATIVE);
            written += samples;
        }
        if (length * sizeof(int16_t) < pa_usec_to_bytes(RestartUsec, &StreamFormat))
            Release(pa_stream_trigger(stream, nullptr, nullptr));
        playing.reset(); // the server holds the whole clip now
    }

    static void OnContextState(pa_context* context, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        if (pa_context_get_state(context) != PA_CONTEXT_READY || me->stream) return;
        // The server's name tells how to pace the stream.
        Release(pa_context_get_server_info(context, &PulseStream::OnServerInfo, self));
    }

    static void OnServerInfo(pa_context*, const pa_server_info* info, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        if (me->stream) return;
        me->openStream(PaceFor(info && info->server_name ? info->server_name : ""));
    }

    // The server asks for more: only a clip the server could not take at once has any.
    static void OnWritable(pa_stream*, size_t, void* self)
    {
        static_cast<PulseStream*>(self)->feed();
    }

    // The buffer ran dry: the whole clip has gone to the sink, which may still hold much of it
    // (PulseAudio mixes up to seconds ahead, and corking takes back what is not yet heard). So
    // the stream asks when its last sample will be heard, and corks then: an idle game keeps a
    // corked stream, which costs no wake-ups. (No drain request: the server answers only the
    // newest one, and each unanswered one wakes the client at its time-out.)
    static void OnUnderflow(pa_stream* stream, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        if (me->playing) return;
        me->endAskedAt = me->clipsStarted;
        Release(pa_stream_update_timing_info(stream, &PulseStream::OnTiming, self));
    }

    static void OnTiming(pa_stream* stream, int success, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        // A clip started since the question was asked: its own end will come.
        if (me->clipsStarted != me->endAskedAt) return;
        pa_usec_t left = 0;
        int negative = 0;
        if (!success || pa_stream_get_latency(stream, &left, &negative) < 0 || negative) left = 0;
        const pa_usec_t at = pa_rtclock_now() + left + EndMarginUsec;
        if (me->endTimer)
            pa_context_rttime_restart(me->context, me->endTimer, at);
        else
            me->endTimer = pa_context_rttime_new(me->context, at, &PulseStream::OnPlayedOut, self);
    }

    static void OnPlayedOut(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        me->stopEndTimer();
        if (me->stream) Release(pa_stream_cork(me->stream, 1, nullptr, nullptr));
    }

    void stopEndTimer()
    {
        if (!endTimer) return;
        pa_threaded_mainloop_get_api(loop)->time_free(endTimer);
        endTimer = nullptr;
    }

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_volume_t volume = PA_VOLUME_NORM; // the player's, for every stream this one opens
    bool volumeSent = true;
    // Everything below is touched only with the mainloop's lock held.
    StreamClip playing; // the clip while parts of it are still to be written
    size_t written = 0;
    // Whether the server has still to answer for the last clip started, and the newest clip
    // asked for since, which starts when it does.
    bool awaitingServer = false;
    StreamClip next;
    std::string why;
    // Counts the clips, so that an answer about the end of one is not taken for the next.
    unsigned clipsStarted = 0;
    unsigned endAskedAt = 0;
    pa_time_event* endTimer = nullptr; // corks the stream once the clip is heard to its end
};

} // namespace

// Without a main loop of its own (no memory, no thread to be had) there is no stream, and the
// game stays silent.
extern "C" __attribute__((visibility("default"))) AudioStream* clickmonger_open_audio_stream()
{
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    if (!loop) return nullptr;
    pa_threaded_mainloop_set_name(loop, "Clickmonger pulse");
    if (pa_threaded_mainloop_start(loop) < 0) {
        pa_threaded_mainloop_free(loop);
        return nullptr;
    }
    return new PulseStream(loop);
}

} // namespace clickmonger
