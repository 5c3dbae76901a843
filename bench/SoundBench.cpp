// Sound timings and the benchmark program's main: the game thread's cost of starting the
// fanfare, decoding it, and (in its own modes) the event loop's longest gap against a frozen
// sound server and a real clip played. The game's own timings are in GameBench.cpp.
#include "sound/AudioThread.h"
#include "sound/Sound.h"
#include "sound/WavImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
