// The real sound path over a long play, for longplay.sh: every clip of the bank once, then clips
// replacing each other as fast as the event loop can start them, then about ten a second, then
// one last fanfare that must be heard whole. Prints what the script checks: resident memory at the
// 1000th and at the last clip, how many clips the audio thread took, when the last clip is about to
// start, and how often the idle process wakes up once it has played out. usage: longplay <folder of
// the audio module> <fast clips> <paced clips> <ready file>
// Or, for frozen-server.sh, a storm: after the bank, a clip every 50 ms (twenty a second, more
// than a player's clicks bring) until the stop file is there. usage: longplay <module folder>
// storm <stop file>
#include "game/SoundChoosers.h"
#include "sound/AudioThread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string>

using namespace clickmonger;

namespace {

// Context switches of the game's audio threads (named "Clickmonger ..."; the main thread's only
// wake-ups here are this program's timers, and a sanitizer keeps threads of its own), by thread:
// an idle game's audio threads should make none.
QMap<QString, long> ContextSwitches()
{
    QMap<QString, long> switches;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task) + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        QString name;
        long total = 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:")) name = QString::fromLatin1(line.mid(5).trimmed());
            if (line.contains("ctxt_switches:"))
                total += line.split(':').value(1).trimmed().toLong();
        }
        if (name.startsWith(QLatin1String("Clickmonger")))
            switches[name + QLatin1Char('/') + task] = total;
    }
    return switches;
}

// "total (thread: count, ...)" of the switches made since `before`.
std::string SwitchesSince(const QMap<QString, long>& before)
{
    const QMap<QString, long> now = ContextSwitches();
    long total = 0;
    QStringList each;
    for (auto it = now.begin(); it != now.end(); ++it) {
        const long made = it.value() - before.value(it.key());
        total += made;
        each << QStringLiteral("%1: %2").arg(it.key()).arg(made);
    }
    return QStringLiteral("%1 (%2)").arg(total).arg(each.join(QStringLiteral(", "))).toStdString();
}

// A sanitizer's own bookkeeping grows with every allocation, so its builds cannot show a leak by
// resident memory (they find leaks their own way). GCC tells of them by macros, clang by
// __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CLICKMONGER_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CLICKMONGER_SANITIZED
#endif
#endif
#ifdef CLICKMONGER_SANITIZED
constexpr bool MemoryTells = false;
#else
constexpr bool MemoryTells = true;
#endif

// Resident memory less the shared memory libpulse writes clips into for the server: a pool of
// fixed size, whose pages count as resident once used and stay so, up to the most that was ever
// in flight at once (2 MB in a long play).
long ResidentKilobytes()
{
    // Freed memory that malloc keeps for later is no leak: hand it back first, so what stays
    // resident is what the process still holds.
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    long kilobytes = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:") || line.startsWith("RssFile:"))
            kilobytes += line.mid(8).trimmed().split(' ').value(0).toLong();
    return kilobytes;
}

void Say(const char* what, long value)
{
    std::printf("%s %ld\n", what, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool storm = argc == 4 && std::strcmp(argv[2], "storm") == 0;
    if (argc != 5 && !storm) {
        std::fputs("usage: longplay <module folder> <fast clips> <paced clips> <ready file>\n"
                   "       longplay <module folder> storm <stop file>\n",
                   stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    SetAudioModuleDirectory(QString::fromLocal8Bit(argv[1]));
    SetAudioOutput(&GameAudioOutput());
    const int fast = storm ? 0 : std::atoi(argv[2]);
    const int paced = storm ? 0 : std::atoi(argv[3]);
    const QString stopStorm = storm ? QString::fromLocal8Bit(argv[3]) : QString();
    const QString recorderReady = storm ? QString() : QString::fromLocal8Bit(argv[4]);
    QTimer recording;

    std::mt19937 ids(20261213);
    std::uniform_int_distribution<int> anyClip(101, 150);
    int started = 0;
    QTimer clips;
    clips.setTimerType(Qt::PreciseTimer);
    clips.setInterval(storm ? 50 : 1); // faster than any player clicks

    // The audio thread keeps each clip of the bank it has played: every one of them first, one
    // at a time, so that all the memory it keeps is taken before memory is measured.
    int bankPlayed = 0;
    QTimer bank;
    QObject::connect(&bank, &QTimer::timeout, [&] {
        if (GameAudioOutput().clipsTaken() < bankPlayed) return;
        if (bankPlayed == 150 - 101 + 1) {
            bank.stop();
            clips.start();
            return;
        }
        PlayResourceSound(101 + bankPlayed++);
    });
    QObject::connect(&clips, &QTimer::timeout, [&] {
        PlayResourceSound(anyClip(ids));
        ++started;
        if (started == 1 && !MemoryTells) Say("memory-not-checked", 0);
        if (storm) {
            if (started == 1) Say("storm-started", 20); // clips a second
            if (QFile::exists(stopStorm)) QCoreApplication::exit(0);
            return;
        }
        if (started == 1000) Say("rss-at-1000", ResidentKilobytes());
        if (started == fast) clips.setInterval(100);
        if (started < fast + paced) return;
        clips.stop();
        Say("rss-at-last", ResidentKilobytes());
        Say("clips-taken", GameAudioOutput().clipsTaken());
        // The shortest clip cuts off whatever plays; a second later the script starts its
        // recorder, and the last clip starts once the recorder runs, so it is recorded alone.
        PlayResourceSound(109);
        QTimer::singleShot(1000, [&recording] {
            Say("waiting-for-recorder", 0);
            recording.start(50);
        });
    });
    QObject::connect(&recording, &QTimer::timeout, [&] {
        if (!QFile::exists(recorderReady)) return;
        recording.stop();
        PlayFanfare();
        // When, on the clock the script reads, so that it can tell when the clip ends.
        std::printf("last-clip-started %.6f\n",
                    static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000);
        std::fflush(stdout);
        // Once the fanfare has played out the game sits idle for 20 s: in how many of those
        // seconds do its audio threads wake? (The server may send one notice of its own when it
        // goes idle; a ticking audio path would wake in every second.)
        static QMap<QString, long> first;
        static QMap<QString, long> last;
        static int seconds = 0;
        static int wakingSeconds = 0;
        static QTimer idle;
        QTimer::singleShot(12000, [] {
            first = last = ContextSwitches();
            idle.start(1000);
        });
        QObject::connect(&idle, &QTimer::timeout, [] {
            const QMap<QString, long> now = ContextSwitches();
            wakingSeconds += now != last;
            last = now;
            if (++seconds < 20) return;
            idle.stop();
            std::printf("idle-seconds-with-wake-ups %d of 20, in all %s\n", wakingSeconds,
                        SwitchesSince(first).c_str());
            QCoreApplication::exit(0);
        });
    });
    bank.start(5);
    return QCoreApplication::exec();
}
