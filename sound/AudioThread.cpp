// The audio thread: a one-clip mailbox filled by the game thread, the bank's clips read,
// decoded and resampled once, and the audio module found beside the binary or in the install
// tree.
#include "sound/AudioThread.h"

#include "sound/Resampler.h"
#include "sound/SoundBank.h"
#include "sound/WavImage.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>

namespace clickmonger {

namespace {

// Why a clip stays silent. A game without sound goes on quietly; whoever wonders why switches
// the category on.
Q_LOGGING_CATEGORY(lcSound, "clickmonger.sound", QtWarningMsg)

QString moduleDirectory;

QStringList AudioModulePaths()
{
    const QString file = QStringLiteral(CLICKMONGER_AUDIO_MODULE);
    const QString binDir = QCoreApplication::applicationDirPath();
    QStringList paths;
    if (!moduleDirectory.isEmpty()) paths << moduleDirectory + QLatin1Char('/') + file;
    paths << binDir + QLatin1Char('/') + file
          << binDir + QStringLiteral("/" CLICKMONGER_AUDIO_MODULE_FROM_BIN "/") + file;
    return paths;
}

// Loaded once per process and never unloaded: libpulse keeps threads and handlers of its own.
OpenAudioStreamFunction LoadAudioModule(const QStringList& paths)
{
    static std::mutex mutex;
    static bool tried = false;
    static OpenAudioStreamFunction open = nullptr;
    std::lock_guard lock(mutex);
    if (tried) return open;
    tried = true;
    QStringList errors;
    for (const QString& path : paths) {
        QLibrary module(path);
        if (!module.load()) {
            errors << module.errorString();
            continue;
        }
        open = reinterpret_cast<OpenAudioStreamFunction>(module.resolve(OpenAudioStreamSymbol));
        if (open) return open;
        errors << module.errorString();
    }
    qCInfo(lcSound).noquote() << "no audio module, so no sound:"
                              << errors.join(QStringLiteral("; "));
    return open;
}

QString ClipName(int id)
{
    return id ? QStringLiteral("clip %1").arg(id) : QStringLiteral("a clip");
}

void ShutDownAtExit()
{
    if (GameAudioOutput().shutDown()) return;
    // The audio thread is stuck somewhere in the sound server's library. Tearing that library
    // down under it would crash on the way out, and nothing is left to save at this point.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

ThreadedAudioOutput::~ThreadedAudioOutput()
{
    shutDown();
}

bool ThreadedAudioOutput::ensureThread()
{
    if (thread.joinable()) return true;
    if (!QCoreApplication::instance()) return false;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The game leaves its event loop and returns from main: the thread goes first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, ShutDownAtExit);
        qAddPostRoutine(ShutDownAtExit);
    }
    stopping = false;
    finished = false;
    thread = std::thread(&ThreadedAudioOutput::run, this, AudioModulePaths());
    return true;
}

void ThreadedAudioOutput::play(int id)
{
    post({id, {}});
}

void ThreadedAudioOutput::playImage(const QByteArray& wavImage)
{
    post({0, wavImage});
}

void ThreadedAudioOutput::post(Request request)
{
    if (!ensureThread()) return;
    {
        std::lock_guard lock(mutex);
        latest = std::move(request);
        hasLatest = true;
    }
    wake.notify_one();
}

void ThreadedAudioOutput::warmUp()
{
    ensureThread();
}

void ThreadedAudioOutput::stop()
{
    shutDown();
}

void ThreadedAudioOutput::setVolume(int percent)
{
    volume = percent;
}

bool ThreadedAudioOutput::shutDown()
{
    if (!thread.joinable()) return true;
    std::unique_lock lock(mutex);
    stopping = true;
    wake.notify_one();
    const bool done =
        wake.wait_for(lock, std::chrono::milliseconds(1500), [this] { return finished; });
    lock.unlock();
    if (done)
        thread.join();
    else
        thread.detach(); // stuck in the server's library: joining would hang the game's exit
    return done;
}

bool ThreadedAudioOutput::running() const
{
    return thread.joinable();
}

void ThreadedAudioOutput::run(QStringList modulePaths)
{
    pthread_setname_np(pthread_self(), "Clickmonger aud");
    if (OpenAudioStreamFunction open = LoadAudioModule(modulePaths)) stream.reset(open());
    volumeOnStream = -1;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return hasLatest || stopping; });
        if (stopping) break;
        const Request request = std::move(latest);
        latest = {};
        hasLatest = false;
        lock.unlock();
        playOnStream(request);
        ++taken;
        lock.lock();
    }
    lock.unlock();
    stream.reset(); // cuts off the clip and leaves the server
    lock.lock();
    finished = true;
    wake.notify_all();
}

// The clip at the stream's rate, from the store if the bank's clip has played before; nullptr
// with the outcome set when it cannot play.
StreamClip ThreadedAudioOutput::prepare(const Request& request)
{
    if (const auto known = bankClips.find(request.id); known != bankClips.end())
        return known->second;
    const QByteArray image = request.id ? ClipImage(request.id) : request.image;
    const std::optional<DecodedClip> decoded = DecodeWav(image);
    if (!decoded) {
        qCInfo(lcSound).noquote() << ClipName(request.id)
                                  << (image.isEmpty() ? "is not in the bank" : "does not decode")
                                  << "and stays silent";
        outcome = PlaybackOutcome::Undecodable;
        return nullptr;
    }
    if (!stream) {
        outcome = PlaybackOutcome::NoAudioModule;
        return nullptr;
    }
    auto clip =
        std::make_shared<const std::vector<int16_t>>(Resample(*decoded, stream->sampleRate()));
    if (request.id) bankClips.emplace(request.id, clip);
    return clip;
}

void ThreadedAudioOutput::playOnStream(const Request& request)
{
    StreamClip clip = prepare(request);
    if (!clip) return;
    if (const int wanted = volume.load(); wanted != volumeOnStream) {
        stream->setVolume(wanted);
        volumeOnStream = wanted;
    }
    const bool played = stream->play(std::move(clip));
    outcome = played ? PlaybackOutcome::Started : PlaybackOutcome::NoDevice;
    // Said once when the server goes away and once when it is back, not at every clip.
    if (played == !serverMissing) return;
    serverMissing = !played;
    if (played)
        qCInfo(lcSound) << "the sound server answers again";
    else
        qCInfo(lcSound).noquote() << "no sound server reached:"
                                  << QString::fromStdString(stream->problem())
                                  << "- clips stay silent until one answers";
}

ThreadedAudioOutput& GameAudioOutput()
{
    static ThreadedAudioOutput output;
    return output;
}

void SetAudioModuleDirectory(const QString& directory)
{
    moduleDirectory = directory;
}

} // namespace clickmonger
