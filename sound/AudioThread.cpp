// The audio thread: a worker object with the QAudioSink, a one-clip mailbox filled by the
// game thread, decoding, the format check and the quiet handling of a missing sound server.
#include "sound/AudioThread.h"

#include "sound/WavImage.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>

class SinkWorker : public QObject {
    Q_OBJECT
  public:
    explicit SinkWorker(ThreadedAudioOutput& owner) : owner(owner)
    {
        idleStop.setSingleShot(true);
        // The server still holds the clip's last moments when the sink reports idle.
        idleStop.setInterval(400);
        connect(&idleStop, &QTimer::timeout, this, &SinkWorker::stopCurrent);
    }
    ~SinkWorker() override { stopCurrent(); }

    // Game thread: leave the clip in the mailbox and wake the worker unless a wake-up is
    // already on its way, so a blocked worker finds only the newest clip when it returns.
    void offer(const QByteArray& image)
    {
        QMutexLocker lock(&mutex);
        latest = image;
        hasLatest = true;
        if (wakeQueued) return;
        wakeQueued = true;
        lock.unlock();
        QMetaObject::invokeMethod(this, &SinkWorker::playLatest, Qt::QueuedConnection);
    }

  private:
    void playLatest()
    {
        QByteArray image;
        {
            QMutexLocker lock(&mutex);
            wakeQueued = false;
            if (!hasLatest) return;
            image = std::move(latest);
            latest = QByteArray();
            hasLatest = false;
        }
        ++owner.taken;
        // A new clip cuts off the old one, even when the new one turns out unplayable.
        stopCurrent();
        std::optional<DecodedClip> clip = DecodeWav(image);
        if (!clip) {
            owner.outcome = PlaybackOutcome::Undecodable;
            return;
        }
        owner.outcome = startClip(*clip);
    }

    PlaybackOutcome startClip(const DecodedClip& clip)
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return PlaybackOutcome::NoDevice;
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setChannelCount(1);
        format.setSampleRate(clip.sampleRate);
        std::vector<int16_t> samples;
        if (device.isFormatSupported(format)) {
            samples = clip.samples;
        } else {
            // Only a device that refuses the clip's own rate gets it resampled to its own.
            format.setSampleRate(device.preferredFormat().sampleRate());
            if (format.sampleRate() <= 0 || !device.isFormatSupported(format))
                return PlaybackOutcome::Refused;
            samples = Resample(clip.samples, clip.sampleRate, format.sampleRate());
        }
        pcm = QByteArray(reinterpret_cast<const char*>(samples.data()),
                         static_cast<qsizetype>(samples.size() * sizeof(int16_t)));
        buffer.setData(pcm);
        buffer.open(QIODevice::ReadOnly);
        sink = new QAudioSink(device, format, this);
        connect(sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState) idleStop.start();
        });
        sink->start(&buffer); // waits on the sound server: the reason for this thread
        if (sink->error() != QAudio::NoError) {
            stopCurrent();
            return PlaybackOutcome::Refused;
        }
        return PlaybackOutcome::Started;
    }

    // The sink is stopped before the bytes it reads from are let go.
    void stopCurrent()
    {
        idleStop.stop();
        if (sink) {
            sink->stop();
            delete sink;
            sink = nullptr;
        }
        buffer.close();
        buffer.setData(QByteArray());
        pcm = QByteArray();
    }

    static std::vector<int16_t> Resample(const std::vector<int16_t>& in, int from, int to)
    {
        const size_t count =
            static_cast<size_t>(std::llround(static_cast<double>(in.size()) * to / from));
        std::vector<int16_t> out(count);
        for (size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * from / to;
            const size_t k = static_cast<size_t>(at);
            const double t = at - static_cast<double>(k);
            const double a = in[std::min(k, in.size() - 1)];
            const double b = in[std::min(k + 1, in.size() - 1)];
            out[i] = static_cast<int16_t>(std::lround(a + (b - a) * t));
        }
        return out;
    }

    ThreadedAudioOutput& owner;
    QMutex mutex;
    QByteArray latest;
    bool hasLatest = false;
    bool wakeQueued = false;

    QAudioSink* sink = nullptr;
    QByteArray pcm;
    // Children, so that they move to the audio thread with the worker.
    QBuffer buffer{this};
    QTimer idleStop{this};
};

namespace {

QtMessageHandler previousHandler = nullptr;
QThread* audioThread = nullptr;

// A game without a sound server is simply silent: Qt's complaints about it are dropped. They
// come from the multimedia categories, the engine's "PulseAudioService" lines, or libpulse's
// own threads calling back; what the audio thread itself says about Qt objects still shows.
void DropAudioWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    QThread* here = QThread::currentThread();
    const bool fromAudio =
        (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0) ||
        text.startsWith(QLatin1String("PulseAudioService")) ||
        (QCoreApplication::instance() && here != QCoreApplication::instance()->thread() &&
         here != audioThread);
    if (fromAudio && type != QtFatalMsg) return;
    previousHandler(type, context, text);
}

void ShutDownAtExit()
{
    if (GameAudioOutput().shutDown()) return;
    // The sound server hangs and holds the audio thread inside QAudioSink::start() for good.
    // Tearing the audio library down under that thread would crash on the way out, and
    // nothing is left to save at this point, so the process ends here.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

ThreadedAudioOutput::~ThreadedAudioOutput()
{
    shutDown();
}

void ThreadedAudioOutput::start()
{
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        previousHandler = qInstallMessageHandler(DropAudioWarnings);
        // The game leaves its event loop and returns from main: the thread goes first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, ShutDownAtExit);
        qAddPostRoutine(ShutDownAtExit);
    }
    thread = new QThread;
    thread->setObjectName(QStringLiteral("Clickmonger audio"));
    worker = new SinkWorker(*this);
    worker->moveToThread(thread);
    audioThread = thread;
    QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    thread->start();
}

void ThreadedAudioOutput::play(int, const QByteArray& wavImage)
{
    if (!thread) {
        if (!QCoreApplication::instance()) return;
        start();
    }
    worker->offer(wavImage);
}

bool ThreadedAudioOutput::shutDown()
{
    if (!thread) return true;
    thread->quit();
    const bool joined = thread->wait(QDeadlineTimer(1500));
    if (joined)
        delete thread; // a thread stuck on the server is left running: deleting it would abort
    thread = nullptr;
    worker = nullptr;
    return joined;
}

bool ThreadedAudioOutput::running() const
{
    return thread != nullptr;
}

ThreadedAudioOutput& GameAudioOutput()
{
    static ThreadedAudioOutput output;
    return output;
}

#include "AudioThread.moc"
