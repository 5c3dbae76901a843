// The sound choosers' ranges, the fifty clips of the bank, the WAV reader's refusals and the
// real audio output without a sound server.
#include "TestSupport.h"

#include "game/GameState.h"
#include "game/SoundChoosers.h"
#include "sound/AudioThread.h"
#include "sound/Resampler.h"
#include "sound/SoundBank.h"
#include "sound/WavImage.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>

namespace clickmonger::test {
namespace {

const double AlmostOne = std::nextafter(1.0, 0.0);

QByteArray ClipBytes(int id)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// --- Choosers -------------------------------------------------------------------------------

struct ChooserCase : NamedCase {
    void (*choose)();
    double r;
    int id;
};

class SoundChoosers : public GameTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(SoundChoosers, EndsOfTheRange)
{
    random.script({GetParam().r});
    GetParam().choose();
    EXPECT_EQ(audio.ids, std::vector<int>{GetParam().id});
    EXPECT_EQ(random.draws, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SoundChoosers,
    ::testing::Values(ChooserCase{"RandomLowest", PlayRandomSound, 0.0, 101},
                      ChooserCase{"RandomHighest", PlayRandomSound, AlmostOne, 139},
                      ChooserCase{"ChoiceLowest", PlayChoiceSound, 0.0, 139},
                      ChooserCase{"ChoiceHighest", PlayChoiceSound, AlmostOne, 149}),
    [](const auto& info) { return std::string(info.param.name); });

using SoundChooser = GameTest;

TEST_F(SoundChooser, FanfareIsAlways146WithoutADraw)
{
    PlayFanfare();
    EXPECT_EQ(audio.ids, std::vector<int>{146});
    EXPECT_EQ(random.draws, 0);
}

TEST_F(SoundChooser, NoClickSoundAndNoDrawOnTheEncounterClick)
{
    game.encounterCounter = 0;
    MaybePlayClickSound(); // an unscripted draw would throw
    EXPECT_TRUE(audio.ids.empty());
    EXPECT_EQ(random.draws, 0);
}

TEST_F(SoundChooser, ClickSoundForOneToThreeOnly)
{
    game.encounterCounter = 5;
    random.script({0.2999, AlmostOne}); // n = 3, then the random set's top clip
    MaybePlayClickSound();
    EXPECT_EQ(audio.ids, std::vector<int>{139});

    audio.ids.clear();
    random.script({0.3}); // n = 4: silent, and no second draw
    MaybePlayClickSound();
    EXPECT_TRUE(audio.ids.empty());
    EXPECT_EQ(random.draws, 3);
}

// The output may keep what it is handed and play it later: a started clip's bytes must stay
// whole and unchanged after the next clip has started.
TEST_F(SoundChooser, OutputKeepsEveryWholeClipItWasHanded)
{
    struct KeepingAudio : AudioOutput {
        std::vector<QByteArray> images;
        void play(int id) override { images.push_back(ClipImage(id)); }
    } keeping;
    SetAudioOutput(&keeping);
    PlayResourceSound(109);
    PlayResourceSound(146);
    SetAudioOutput(&audio);
    EXPECT_EQ(keeping.images, (std::vector<QByteArray>{ClipBytes(109), ClipBytes(146)}));
}

// --- The bank -------------------------------------------------------------------------------

struct BankRow {
    int id;
    bool pcm;
    int rate;
    int dataBytes;
    double seconds;
};

void PrintTo(const BankRow& row, std::ostream* out)
{
    *out << row.id;
}

const BankRow Bank[] = {
    {101, false, 11025, 3900, 1.36},  {102, false, 11025, 4420, 1.53},
    {103, false, 11025, 5460, 1.96},  {104, false, 11025, 2080, 0.62},
    {105, false, 11025, 4680, 1.64},  {106, false, 11025, 2340, 0.66},
    {107, false, 11025, 5460, 2.00},  {108, true, 22050, 8543, 0.39},
    {109, true, 22255, 3819, 0.17},   {110, true, 11025, 7331, 0.67},
    {111, true, 22050, 8926, 0.41},   {112, false, 11025, 1820, 0.46},
    {113, false, 11025, 7280, 2.65},  {114, false, 11025, 2860, 0.93},
    {115, false, 11025, 3640, 1.26},  {116, false, 11025, 2080, 0.60},
    {117, false, 11025, 5980, 2.12},  {118, false, 11025, 2860, 0.91},
    {119, false, 11025, 1040, 0.20},  {120, false, 11025, 3380, 1.14},
    {121, false, 11025, 3900, 1.37},  {122, false, 11025, 5980, 2.12},
    {123, false, 11025, 8060, 2.98},  {124, false, 11025, 2340, 0.76},
    {125, false, 11025, 2860, 0.90},  {126, false, 11025, 1560, 0.40},
    {127, false, 11025, 2600, 0.80},  {128, false, 11025, 1820, 0.47},
    {129, false, 11025, 3380, 1.08},  {130, false, 11025, 1820, 0.46},
    {131, true, 11000, 3540, 0.32},   {132, true, 11025, 3474, 0.32},
    {133, true, 11025, 4314, 0.39},   {134, true, 11025, 2112, 0.19},
    {135, true, 11025, 3933, 0.36},   {136, false, 11025, 2860, 0.91},
    {137, false, 11025, 2080, 0.57},  {138, false, 11025, 6240, 2.31},
    {139, false, 11025, 4420, 1.50},  {140, true, 11025, 11246, 1.02},
    {141, false, 11025, 9360, 3.50},  {142, false, 11025, 9100, 3.45},
    {143, false, 11025, 6500, 2.34},  {144, false, 11025, 10140, 3.85},
    {145, false, 11025, 11440, 4.39}, {146, false, 11025, 16640, 6.49},
    {147, true, 8000, 14272, 1.78},   {148, true, 11127, 13960, 1.25},
    {149, true, 44100, 12460, 0.28},  {150, false, 11025, 6240, 2.31},
};

class SoundBank : public ::testing::TestWithParam<BankRow> {};

TEST_P(SoundBank, ClipReadsAndDecodesToItsLength)
{
    const BankRow& row = GetParam();
    const QByteArray image = ClipBytes(row.id);
    ASSERT_FALSE(image.isEmpty()) << "no resource for clip " << row.id;

    const std::optional<WavLayout> wav = ReadWavLayout(image);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, static_cast<uint32_t>(row.rate));
    EXPECT_EQ(wav->data.size(), row.dataBytes);
    if (row.pcm) {
        EXPECT_EQ(wav->formatTag, WavFormatPcm);
        EXPECT_EQ(wav->bitsPerSample, 8);
    } else {
        EXPECT_EQ(wav->formatTag, WavFormatMpegLayer3);
        ASSERT_TRUE(wav->factSamples);
        EXPECT_NEAR(*wav->factSamples / 11025.0, row.seconds, 0.01);
    }

    const std::optional<DecodedClip> clip = DecodeWav(image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, row.rate);
    EXPECT_NEAR(static_cast<double>(clip->samples.size()) / clip->sampleRate, row.seconds, 0.01);
    if (row.pcm) {
        EXPECT_EQ(clip->samples.size(), static_cast<size_t>(row.dataBytes));
    }
    // Not a clip of silence: the decoder really produced the sound, and it starts at once
    // (no decoder delay or quiet lead-in before the first sample above -40 dBFS).
    int16_t peak = 0;
    for (int16_t s : clip->samples)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_GT(peak, 1000);
    const auto loud = std::find_if(clip->samples.begin(), clip->samples.end(),
                                   [](int16_t s) { return std::abs(s) > 328; });
    EXPECT_LE(std::distance(clip->samples.begin(), loud), clip->sampleRate * 2 / 1000);
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundBank, ::testing::ValuesIn(Bank),
                         [](const auto& info) { return std::to_string(info.param.id); });

// --- A clip at the stream's rate --------------------------------------------------------------

// The stream plays every clip at 44,100 Hz: each of the bank's rates keeps its length and pitch,
// and the waveform comes out as the band-limited original, which a naive (linear) resampler
// misses by several per cent at an eighth of the clip's rate.
class SoundResampler : public ::testing::TestWithParam<int> {};

TEST_P(SoundResampler, KeepsLengthAndWaveformAtTheStreamRate)
{
    const int rate = GetParam();
    const double hz = rate / 8.0;
    const double amplitude = 16000;
    auto tone = [&](double t) { return amplitude * std::sin(2 * std::numbers::pi * hz * t); };
    DecodedClip clip{rate, {}};
    for (int i = 0; i < rate / 2; ++i)
        clip.samples.push_back(
            static_cast<int16_t>(std::lround(tone(static_cast<double>(i) / rate))));

    const std::vector<int16_t> out = Resample(clip, 44100);
    ASSERT_EQ(out.size(), static_cast<size_t>(std::llround(rate / 2 * 44100.0 / rate)));

    // Away from the ends (where the kernel meets the silence around the clip), every sample
    // is the tone at its own time.
    double squaredError = 0;
    size_t counted = 0;
    for (size_t k = out.size() / 10; k < out.size() * 9 / 10; ++k, ++counted) {
        const double error = out[k] - tone(static_cast<double>(k) / 44100);
        squaredError += error * error;
    }
    EXPECT_LT(std::sqrt(squaredError / static_cast<double>(counted)), 0.005 * amplitude);
}

// Output sample k at position `at` (in source samples) as the ideal interpolator gives it: the
// source samples around it, silence beyond the clip's ends, weighted by a sinc in a Blackman
// window eight zero crossings wide on each side, the weights adding up to one.
double IdealSample(const std::vector<int16_t>& in, double at)
{
    constexpr int Reach = 8;
    const auto whole = static_cast<int64_t>(std::floor(at));
    double sum = 0;
    double weights = 0;
    for (int64_t i = whole - Reach + 1; i <= whole + Reach; ++i) {
        const double d = static_cast<double>(i) - at;
        const double sinc = d == 0 ? 1 : std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
        const double t = d / (Reach + 1);
        const double window =
            0.42 + 0.5 * std::cos(std::numbers::pi * t) + 0.08 * std::cos(2 * std::numbers::pi * t);
        weights += sinc * window;
        if (i >= 0 && i < static_cast<int64_t>(in.size()))
            sum += sinc * window * in[static_cast<size_t>(i)];
    }
    return sum / weights;
}

// Noise leaves no slack: a sample taken one source sample off, a wrong phase or a stray value
// at either end is off by thousands. Odd lengths leave the resampler a last, partial group.
TEST_P(SoundResampler, EverySampleIsTheIdealInterpolationOfItsNeighbours)
{
    const int rate = GetParam();
    std::mt19937 noise(static_cast<unsigned>(rate));
    std::uniform_int_distribution<int> level(-8000, 8000);
    DecodedClip clip{rate, {}};
    for (int i = 0; i < rate / 20 + 3; ++i)
        clip.samples.push_back(static_cast<int16_t>(level(noise)));

    const std::vector<int16_t> out = Resample(clip, 44100);
    ASSERT_EQ(out.size(), static_cast<size_t>(std::llround(clip.samples.size() * 44100.0 / rate)));
    double worst = 0;
    size_t worstAt = 0;
    for (size_t k = 0; k < out.size(); ++k) {
        const double ideal = IdealSample(clip.samples, static_cast<double>(k) * rate / 44100);
        if (std::abs(out[k] - ideal) > worst) {
            worst = std::abs(out[k] - ideal);
            worstAt = k;
        }
    }
    // Rounding to 16 bits, and a kernel tabulated at 256 positions between two source samples:
    // less than one step of the 16-bit scale.
    EXPECT_LT(worst, 1.0) << "sample " << worstAt << " of " << out.size();
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundResampler,
                         ::testing::Values(8000, 11000, 11025, 11127, 22050, 22255, 44100));

// --- The WAV reader -------------------------------------------------------------------------

void Put16(QByteArray& out, uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

QByteArray Chunk(const char* tag, const QByteArray& body, bool pad = true)
{
    QByteArray out(tag, 4);
    Put32(out, static_cast<uint32_t>(body.size()));
    out.append(body);
    if (pad && body.size() % 2) out.append('\0');
    return out;
}

QByteArray Fmt(uint16_t tag = 1, uint16_t channels = 1, uint32_t rate = 8000, uint16_t bits = 8)
{
    QByteArray out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * bits / 8);
    Put16(out, static_cast<uint16_t>(channels * bits / 8));
    Put16(out, bits);
    return out;
}

QByteArray Riff(const QByteArray& chunks, const char* form = "WAVE")
{
    QByteArray out("RIFF");
    Put32(out, static_cast<uint32_t>(chunks.size() + 4));
    return out.append(form, 4).append(chunks);
}

const QByteArray FiveSamples("\x80\xFF\x00\x40\xC0", 5);

TEST(SoundWav, FindsItsChunksAmongOthersAndStopsAtTheRiffLength)
{
    // An odd-sized chunk with its pad byte before "fmt ", a fact chunk, and trailing bytes past
    // the RIFF length that look like one more (broken) chunk.
    QByteArray image =
        Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt()) +
             Chunk("fact", QByteArray("\x05\0\0\0", 4)) + Chunk("data", FiveSamples, false));
    image.append("junk\xFF\xFF\xFF\xFF");

    const std::optional<WavLayout> wav = ReadWavLayout(image);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 8000u);
    EXPECT_EQ(wav->factSamples, 5u);
    EXPECT_EQ(wav->data.toByteArray(), FiveSamples);

    const std::optional<DecodedClip> clip = DecodeWav(image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, 32512, -32768, -16384, 16384}));
}

struct MalformedCase : NamedCase {
    std::function<QByteArray()> image;
    bool layoutReadable = false; // only the decoder can tell
};

class SoundWavMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SoundWavMalformed, Refused)
{
    const QByteArray image = GetParam().image();
    // A copy of exactly that size, so a read past its end is a read past the allocation.
    const QByteArray exact(image.constData(), image.size());
    EXPECT_EQ(ReadWavLayout(exact).has_value(), GetParam().layoutReadable);
    EXPECT_FALSE(DecodeWav(exact));
}

QByteArray Good()
{
    return Riff(Chunk("fmt ", Fmt()) + Chunk("data", FiveSamples));
}

QByteArray WithRiffLength(QByteArray image, uint32_t length)
{
    QByteArray size;
    Put32(size, length);
    return image.replace(4, 4, size);
}

QByteArray Garbage()
{
    std::mt19937 bits(1234);
    QByteArray out;
    for (int i = 0; i < 300; ++i)
        out.append(static_cast<char>(bits()));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SoundWavMalformed,
    ::testing::Values(
        MalformedCase{"Empty", [] { return QByteArray(); }},
        MalformedCase{"TruncatedHeader", [] { return Good().left(10); }},
        MalformedCase{"TruncatedInData", [] { return Good().left(Good().size() - 3); }},
        MalformedCase{"ClipCutInHalf", [] { return ClipBytes(146).left(8000); }},
        MalformedCase{"WrongFormType", [] { return Riff(Chunk("fmt ", Fmt()), "AVI "); }},
        MalformedCase{"NotRiff", [] { return Good().replace(0, 4, "RIFX"); }},
        MalformedCase{"RiffLengthPastTheBuffer",
                      [] { return WithRiffLength(Good(), Good().size()); }},
        MalformedCase{"RiffLengthTooShortForData",
                      [] { return WithRiffLength(Good(), 4 + 8 + 16 + 8 + 2); }},
        MalformedCase{"DataPastTheEnd",
                      [] {
                          QByteArray data = Chunk("data", FiveSamples, false);
                          data[4] = 6;
                          return Riff(Chunk("fmt ", Fmt()) + data);
                      }},
        MalformedCase{"ChunkSizeOverflow",
                      [] {
                          QByteArray list("LIST");
                          Put32(list, 0xFFFFFFF0u);
                          return Riff(Chunk("fmt ", Fmt()) + list + Chunk("data", FiveSamples));
                      }},
        MalformedCase{"UnknownTag",
                      [] { return Riff(Chunk("fmt ", Fmt(2)) + Chunk("data", FiveSamples)); }},
        MalformedCase{
            "TwelveBitPcm",
            [] { return Riff(Chunk("fmt ", Fmt(1, 1, 8000, 12)) + Chunk("data", FiveSamples)); }},
        MalformedCase{"ZeroLengthData",
                      [] { return Riff(Chunk("fmt ", Fmt()) + Chunk("data", {})); }},
        MalformedCase{
            "FmtTooShort",
            [] { return Riff(Chunk("fmt ", Fmt().left(14)) + Chunk("data", FiveSamples)); }},
        MalformedCase{"Stereo",
                      [] { return Riff(Chunk("fmt ", Fmt(1, 2)) + Chunk("data", FiveSamples)); }},
        MalformedCase{
            "ZeroRate",
            [] { return Riff(Chunk("fmt ", Fmt(1, 1, 0)) + Chunk("data", FiveSamples)); }},
        MalformedCase{"NoFmt", [] { return Riff(Chunk("data", FiveSamples)); }},
        MalformedCase{"NoData", [] { return Riff(Chunk("fmt ", Fmt())); }},
        MalformedCase{"Garbage", Garbage},
        MalformedCase{"Layer3WithGarbageFrames",
                      [] {
                          QByteArray fmt = Fmt(0x55, 1, 11025, 0);
                          return Riff(Chunk("fmt ", fmt) + Chunk("data", Garbage()));
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The real output ------------------------------------------------------------------------

// Messages come from the audio thread.
std::mutex heardMutex;
QStringList heardMessages;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard lock(heardMutex);
    heardMessages.append(text);
}

QStringList HeardMessages()
{
    std::lock_guard lock(heardMutex);
    return heardMessages;
}

// The real output with a server address that leads nowhere: no server, and no spawning of one
// either. What it says goes to a recorder.
class SoundWithoutServer : public ::testing::Test {
  protected:
    std::optional<QByteArray> server;
    QtMessageHandler handler = nullptr;

    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("PULSE_SERVER")) server = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/nonexistent/clickmonger-test/native");
        heardMessages.clear();
        handler = qInstallMessageHandler(RecordMessage);
    }

    // The suite's other tests run in this process: all goes back however a test ends.
    void TearDown() override
    {
        qInstallMessageHandler(handler);
        QLoggingCategory::setFilterRules(QString());
        if (server)
            qputenv("PULSE_SERVER", *server);
        else
            qunsetenv("PULSE_SERVER");
    }

    // What the thread did with its `nth` clip, once it has.
    static PlaybackOutcome Outcome(const ThreadedAudioOutput& output, int nth)
    {
        if (!QTest::qWaitFor([&] { return output.clipsTaken() == nth; }, 20000)) return {};
        return output.lastOutcome();
    }
};

TEST_F(SoundWithoutServer, SilenceWithoutAWord)
{
    {
        ThreadedAudioOutput output;
        output.play(146);
        EXPECT_TRUE(output.running());
        // The module was found in the build tree and asked the server, which was not there.
        EXPECT_EQ(Outcome(output, 1), PlaybackOutcome::NoDevice);

        output.playImage(Garbage());
        EXPECT_EQ(Outcome(output, 2), PlaybackOutcome::Undecodable);

        output.shutDown();
        EXPECT_FALSE(output.running());
        // After a shut-down the next clip brings the thread back.
        output.playImage(ClipBytes(109));
        EXPECT_TRUE(output.running());
        ASSERT_TRUE(QTest::qWaitFor([&] { return output.clipsTaken() == 3; }, 20000));
    }
    EXPECT_TRUE(HeardMessages().isEmpty()) << HeardMessages().join('\n').toStdString();
}

// Switched on as QT_LOGGING_RULES would, the category says why each clip stayed silent: once
// that the server is missing (not at every clip), and which clip does not decode.
TEST_F(SoundWithoutServer, SaysWhyWhenItsCategoryIsSwitchedOn)
{
    QLoggingCategory::setFilterRules(QStringLiteral("clickmonger.sound.info=true"));
    {
        ThreadedAudioOutput output;
        output.play(146);
        EXPECT_EQ(Outcome(output, 1), PlaybackOutcome::NoDevice);
        output.play(101);
        EXPECT_EQ(Outcome(output, 2), PlaybackOutcome::NoDevice);
        output.playImage(Garbage());
        EXPECT_EQ(Outcome(output, 3), PlaybackOutcome::Undecodable);
        output.play(99);
        EXPECT_EQ(Outcome(output, 4), PlaybackOutcome::Undecodable);
    }
    const QStringList heard = HeardMessages();
    ASSERT_EQ(heard.size(), 3) << heard.join('\n').toStdString();
    // In libpulse's own words for a socket that is not there.
    EXPECT_EQ(heard[0], QStringLiteral("no sound server reached: Connection refused - clips stay "
                                       "silent until one answers"));
    EXPECT_EQ(heard[1], QStringLiteral("a clip does not decode and stays silent"));
    EXPECT_EQ(heard[2], QStringLiteral("clip 99 is not in the bank and stays silent"));
}

} // namespace
} // namespace clickmonger::test
