// The audio module: one PulseAudio playback stream for the life of the game, corked between
// clips (PipeWire desktops serve the same protocol through pipewire-pulse). The game loads this
// module on its audio thread, so libpulse and its dependencies stay out of start-up.
#include "sound/AudioStream.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace clickmonger {

namespace {

constexpr int Rate = 44100;
// libpulse's record of a stream's sample format.
using SampleFormat = pa_sample_spec;
constexpr SampleFormat StreamFormat{PA_SAMPLE_S16LE, Rate, 1};
// What the server keeps buffered ahead of playback. A replacing clip flushes it, and with early
// requests the sink's own latency follows the request size, not this: a generous buffer costs no
// latency, and lets a clip play on while a busy machine keeps this process off the processor.
constexpr pa_usec_t BufferedUsec = 2'000'000;
constexpr pa_usec_t RequestUsec = 10'000;
// Written at once when a clip starts, and at most per request of the server after that: the
// buffer fills within a fraction of a second, while a replacing clip never waits long for the
// lock.
constexpr pa_usec_t WriteUsec = 100'000;
// After an underrun the server waits for this much before it plays on: the rest of the clip is
// delayed, never skipped.
constexpr pa_usec_t RestartUsec = 20'000;
// How long a clip may wait for the server while the stream (re)connects; longer, and the
// player would hear it out of step with the click.
constexpr auto Patience = std::chrono::milliseconds(250);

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
    PulseStream() : loop(pa_threaded_mainloop_new())
    {
        pa_threaded_mainloop_set_name(loop, "Clickmonger pulse");
        pa_threaded_mainloop_start(loop);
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

    bool play(std::unique_ptr<ClipSource> clip) override
    {
        MainloopLock lock(loop);
        // The server went away (or was never there): a new connection may find it back.
        if (connectionLost()) {
            disconnect();
            connect();
        }
        if (!waitUntilReady()) return false;
        source = std::move(clip);
        // The old clip's buffered rest goes; the new one starts at the next sample the server
        // plays, with a whole buffer behind it.
        Release(pa_stream_flush(stream, nullptr, nullptr));
        feed(pa_usec_to_bytes(WriteUsec, &StreamFormat));
        if (pa_stream_is_corked(stream) == 1) Release(pa_stream_cork(stream, 0, nullptr, nullptr));
        return true;
    }

  private:
    static void Release(pa_operation* operation)
    {
        if (operation) pa_operation_unref(operation);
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
        source.reset();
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
            if (connectionLost() || std::chrono::steady_clock::now() >= deadline) return false;
            pa_threaded_mainloop_unlock(loop);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pa_threaded_mainloop_lock(loop);
        }
        return true;
    }

    void openStream()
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
        attributes.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestUsec, &StreamFormat));
        attributes.fragsize = static_cast<uint32_t>(-1);
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_EARLY_REQUESTS);
        pa_stream_connect_playback(stream, nullptr, &attributes, flags, nullptr, nullptr);
    }

    // Writes up to `bytes` of the playing clip. Its last samples may sit below the buffer the
    // server waits for after an underrun, so the end of a clip starts playback at once.
    void feed(size_t bytes)
    {
        while (source && bytes >= sizeof(int16_t)) {
            void* data = nullptr;
            size_t size = bytes;
            if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) return;
            const size_t frames = std::min(size, bytes) / sizeof(int16_t);
            const size_t got = source->read(static_cast<int16_t*>(data), frames);
            if (got > 0)
                pa_stream_write(stream, data, got * sizeof(int16_t), nullptr, 0, PA_SEEK_RELATIVE);
            else
                pa_stream_cancel_write(stream);
            bytes -= got * sizeof(int16_t);
            if (got < frames) {
                source.reset();
                Release(pa_stream_trigger(stream, nullptr, nullptr));
            }
        }
    }

    static void OnContextState(pa_context* context, void* self)
    {
        auto* me = static_cast<PulseStream*>(self);
        if (pa_context_get_state(context) == PA_CONTEXT_READY && !me->stream) me->openStream();
    }

    static void OnWritable(pa_stream*, size_t bytes, void* self)
    {
        static_cast<PulseStream*>(self)->feed(
            std::min(bytes, pa_usec_to_bytes(WriteUsec, &StreamFormat)));
    }

    // The buffer ran dry. Once the whole clip is written that is its end, and an idle game keeps
    // a corked stream, which costs no wake-ups; before, it is a busy machine, and the server
    // plays on when data comes. (No drain request: the server answers only the newest one, and
    // each unanswered one wakes the client at its time-out.)
    static void OnUnderflow(pa_stream* stream, void* self)
    {
        if (!static_cast<PulseStream*>(self)->source)
            Release(pa_stream_cork(stream, 1, nullptr, nullptr));
    }

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    // Everything below is touched only with the mainloop's lock held.
    std::unique_ptr<ClipSource> source;
};

} // namespace

extern "C" __attribute__((visibility("default"))) AudioStream* clickmonger_open_audio_stream()
{
    return new PulseStream;
}

} // namespace clickmonger
