// Sound timings and the benchmark program's main: the game thread's cost of starting the
// fanfare, decoding it, and (in its own modes) the event loop's longest gap against a frozen
// sound server and a real clip played. The game's own timings are in GameBench.cpp.
#include "game/SoundChoosers.h"
#include "sound/AudioThread.h"
#include "sound/Resampler.h"
#include "sound/WavImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <pulse/simple.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using namespace clickmonger;

namespace {

QByteArray ClipBytes(int id)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(id));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The real output: the clip is copied, queued for the audio thread, and the call returns.
void BM_PlayResourceSound146(benchmark::State& state)
{
    for (auto _ : state)
        PlayResourceSound(146);
}
BENCHMARK(BM_PlayResourceSound146)->Repetitions(9)->ReportAggregatesOnly(true);

// The work the audio thread does before it can start the fanfare.
void BM_DecodeClip146(benchmark::State& state)
{
    const QByteArray image = ClipBytes(146);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWav(image));
}
BENCHMARK(BM_DecodeClip146)->Unit(benchmark::kMicrosecond);

void BM_DecodeClip149Pcm(benchmark::State& state)
{
    const QByteArray image = ClipBytes(149);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeWav(image));
}
BENCHMARK(BM_DecodeClip149Pcm)->Unit(benchmark::kMicrosecond);

// The resampling the audio thread does once for the fanfare, the first time it plays; and for a
// clip of about the random set's average length (1.02 s), 8-bit PCM at 11,025 Hz.
void BM_ResampleClip146(benchmark::State& state)
{
    const DecodedClip clip = *DecodeWav(ClipBytes(146));
    for (auto _ : state)
        benchmark::DoNotOptimize(Resample(clip, 44100));
}
BENCHMARK(BM_ResampleClip146)->Unit(benchmark::kMillisecond);

void BM_ResampleClip140(benchmark::State& state)
{
    const DecodedClip clip = *DecodeWav(ClipBytes(140));
    for (auto _ : state)
        benchmark::DoNotOptimize(Resample(clip, 44100));
}
BENCHMARK(BM_ResampleClip140)->Unit(benchmark::kMillisecond);

// Listens to the default sink's monitor in pieces of 64 samples (1.5 ms) and notes when sound
// first comes after it was armed: when a clip's first sample leaves the sound server.
class MonitorListener {
  public:
    MonitorListener()
    {
        using SampleFormat = pa_sample_spec; // libpulse's name for it
        const SampleFormat format{PA_SAMPLE_S16LE, 44100, 1};
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.fragsize = 64 * sizeof(int16_t);
        monitor = pa_simple_new(nullptr, "Clickmonger bench", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                                "latency", &format, nullptr, &attributes, nullptr);
        if (monitor) listening = std::thread([this] { listen(); });
    }
    ~MonitorListener()
    {
        stop = true;
        if (listening.joinable()) listening.join();
        if (monitor) pa_simple_free(monitor);
    }
    bool ok() const { return monitor != nullptr; }

    // Seconds from `start` to the first sound at the monitor; negative after 2 s of silence.
    double secondsToSound(const std::function<void()>& start)
    {
        heardAt = 0;
        const int64_t started = Now();
        armed = true;
        start();
        while (heardAt == 0 && Now() - started < 2'000'000'000)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        armed = false;
        return heardAt ? static_cast<double>(heardAt - started) / 1e9 : -1;
    }

    // Waits until the monitor has been silent for `ms` in a row.
    void waitForSilence(int ms)
    {
        while (Now() - lastLoud < int64_t{ms} * 1'000'000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

  private:
    static int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void listen()
    {
        int16_t piece[64];
        while (!stop) {
            if (pa_simple_read(monitor, piece, sizeof piece, nullptr) < 0) return;
            const bool loud = std::any_of(std::begin(piece), std::end(piece),
                                          [](int16_t s) { return std::abs(s) > 64; });
            if (!loud) continue;
            const int64_t now = Now();
            lastLoud = now;
            if (armed && heardAt == 0) heardAt = now;
        }
    }

    pa_simple* monitor = nullptr;
    std::thread listening;
    std::atomic<bool> stop{false};
    std::atomic<bool> armed{false};
    std::atomic<int64_t> heardAt{0};
    std::atomic<int64_t> lastLoud{0};
};

// An 8-bit PCM clip of digital silence: keeps the stream playing without a sound to hear.
QByteArray SilentClip(int ms)
{
    const int rate = 11025;
    const QByteArray data(rate * ms / 1000, static_cast<char>(128));
    QByteArray image;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            image.append(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        image.append(static_cast<char>(v)).append(static_cast<char>(v >> 8));
    };
    image.append("RIFF");
    put32(static_cast<uint32_t>(36 + data.size()));
    image.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    image.append("data");
    put32(static_cast<uint32_t>(data.size()));
    return image + data;
}

// Click to first audible sample, through the game's own PlayResourceSound: on an idle (corked)
// stream, and replacing a clip that still plays. Needs a sound server with a monitor: run it
// with bench/sound-latency.sh. Arguments: clip id, replacing (0 or 1).
void BM_ClickToSound(benchmark::State& state)
{
    static MonitorListener listener;
    if (!listener.ok()) {
        state.SkipWithError("no sound server to listen to: run bench/sound-latency.sh");
        return;
    }
    const int id = static_cast<int>(state.range(0));
    const bool replacing = state.range(1) != 0;
    for (auto _ : state) {
        GameAudioOutput().playImage(SilentClip(replacing ? 3000 : 20));
        if (replacing)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(400)); // played out, corked
        listener.waitForSilence(300);
        const double seconds = listener.secondsToSound([id] { PlayResourceSound(id); });
        if (seconds < 0) {
            state.SkipWithError("the clip was never heard");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
// 140 is 8-bit PCM, 101 MPEG layer 3.
BENCHMARK(BM_ClickToSound)
    ->ArgNames({"clip", "replacing"})
    ->Args({140, 0})
    ->Args({140, 1})
    ->Args({101, 0})
    ->Args({101, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(25)
    ->ReportAggregatesOnly(true);

// Ends the event loop the way the game does: from a handler, then returns from main.
int RunThenQuit(int ms)
{
    QTimer::singleShot(ms, [] { QCoreApplication::exit(0); });
    const int status = QApplication::exec();
    std::fprintf(stderr, "audio thread running after exit: %s\n",
                 GameAudioOutput().running() ? "yes" : "no");
    return status;
}

// Starts clips on the real output at the given times ("146@0 109@1000") and lets them play out
// until `ms` after the start.
int PlayMode(int ms, const QStringList& clips)
{
    for (const QString& clip : clips) {
        const QStringList parts = clip.split(QLatin1Char('@'));
        const int id = parts.value(0).toInt();
        QTimer::singleShot(parts.value(1).toInt(), [id] { PlayResourceSound(id); });
    }
    return RunThenQuit(ms);
}

// Warms the audio path up with the server alive (or not, "cold"), freezes the server, starts a
// clip every 50 ms and reports the longest pause of a 1 ms timer on the event loop. The event
// loop then ends as the game's does, with the server still frozen.
int StallMode(pid_t server, const char* mode, int frozenMs)
{
    // "baseline": the same loop with no clip and no freeze, for the machine's own jitter.
    const bool baseline = std::strcmp(mode, "baseline") == 0;
    const bool cold = std::strcmp(mode, "cold") == 0;
    if (!cold && !baseline) {
        PlayResourceSound(109);
        QElapsedTimer waited;
        waited.start();
        while (GameAudioOutput().lastOutcome() == PlaybackOutcome::None && waited.elapsed() < 5000)
            QThread::msleep(5);
        std::printf("warm-up clip: %s\n",
                    GameAudioOutput().lastOutcome() == PlaybackOutcome::Started ? "started"
                                                                                : "not started");
    }
    if (!baseline) kill(server, SIGSTOP);

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 maxGap = 0;
    int ticks = 0;
    int longGaps = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        maxGap = std::max(maxGap, now - last);
        longGaps += now - last > 5'000'000;
        last = now;
        ++ticks;
    });
    int started = 0;
    qint64 maxCall = 0;
    QTimer clips;
    QObject::connect(&clips, &QTimer::timeout, [&] {
        if (baseline) return;
        const qint64 before = clock.nsecsElapsed();
        PlayResourceSound(101 + started % 50);
        maxCall = std::max(maxCall, clock.nsecsElapsed() - before);
        ++started;
    });
    QTimer::singleShot(frozenMs, [&] {
        tick.stop();
        clips.stop();
        std::printf("%s, %.1f s: %d clips started, %d taken by the audio thread, "
                    "longest PlayResourceSound %.3f ms; %d ticks of 1 ms, %d gaps over 5 ms, "
                    "longest gap %.2f ms\n",
                    mode, frozenMs / 1000.0, started, GameAudioOutput().clipsTaken(), maxCall / 1e6,
                    ticks, longGaps, maxGap / 1e6);
        std::fflush(stdout);
        clock.restart();
        QCoreApplication::exit(0);
    });
    tick.start(1);
    clips.start(50);
    last = clock.nsecsElapsed();
    QApplication::exec();
    std::printf("event loop left; audio thread joined in %.1f ms\n", clock.nsecsElapsed() / 1e6);
    kill(server, SIGCONT);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetAudioModuleDirectory(QStringLiteral(CLICKMONGER_BUILD_DIR));
    SetAudioOutput(&GameAudioOutput());
    if (argc >= 4 && std::strcmp(argv[1], "--play") == 0)
        return PlayMode(std::atoi(argv[2]), QCoreApplication::arguments().mid(3));
    if (argc >= 3 && std::strcmp(argv[1], "--stall") == 0)
        return StallMode(static_cast<pid_t>(std::atoi(argv[2])), argc >= 4 ? argv[3] : "warm",
                         argc >= 5 ? std::atoi(argv[4]) : 3000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
