// Test doubles for the seams (random draws, message boxes, the program's end, audio, the
// windows) and a fixture that starts every test from the zeroed game state. Rule tests build on
// this alone: they link no widget library and build no window.
#pragma once

#include "game/MsgBox.h"
#include "game/Program.h"
#include "game/Random.h"
#include "game/SoundChoosers.h"
#include "game/WindowRequests.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <csignal>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <vector>

// Readable failures: texts as texts, bytes with their line ends shown. In the global namespace,
// Qt's own, where gtest looks for a printer of Qt's types.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

namespace clickmonger::test {

// A row of a table of cases, which gtest names by its name when it fails. The constructor
// lets a row be written {"name", ...} as before, and the printer below is found through this
// base wherever the row's own type is declared.
struct NamedCase {
    NamedCase(const char* caseName) : name(caseName) {}
    const char* name;
};
std::ostream& operator<<(std::ostream& os, const NamedCase& row);

// Plays back the r values a test scripts; running out is a test failure, not a silent 0.
class ScriptedRandom : public clickmonger::RandomSource {
  public:
    std::deque<double> values;
    int reseeds = 0;
    int draws = 0;
    // Where a test does not care about the draws (a long play-through), every draw gives this.
    std::optional<double> fallback;
    double next() override;
    void reseed() override { ++reseeds; }
    void script(std::initializer_list<double> rs) { values.insert(values.end(), rs); }
    void scriptMany(double r, int count) { values.insert(values.end(), count, r); }
};

struct RecordedBox {
    QString text;
    clickmonger::MsgBoxButtons buttons;
    QString title;
};

// Answers message boxes from a script and records every box; an OK box needs no script.
class ScriptedMsgBoxes : public clickmonger::MsgBoxAnswerer {
  public:
    std::deque<clickmonger::MsgBoxAnswer> answers;
    std::vector<RecordedBox> boxes;
    clickmonger::MsgBoxAnswer answer(const QString& text, clickmonger::MsgBoxButtons buttons,
                                     const QString& title) override;
};

class RecordingAudio : public clickmonger::AudioOutput {
  public:
    std::vector<int> ids;
    int stops = 0;
    std::optional<int> volume;
    void play(int id) override { ids.push_back(id); }
    void stop() override { ++stops; }
    void setVolume(int percent) override { volume = percent; }
};

// The windows as the rules see them: what is on screen after the requests so far, and the
// requests in their order.
class RecordingWindowRequests : public clickmonger::WindowRequests {
  public:
    std::vector<std::string> requests;
    bool levelUpShown = false;
    bool dialogShown = false;
    std::optional<clickmonger::Interlude> interlude;

    void ShowStats() override { requests.push_back("ShowStats"); }
    void ShowMessage() override { requests.push_back("ShowMessage"); }
    void ShowLevelUp() override;
    void HideLevelUp() override;
    void ShowDialog() override;
    void HideDialog() override;
    void StartInterlude(clickmonger::Interlude shown) override;
};

class GameRulesTest : public ::testing::Test, private clickmonger::ProgramEnding {
  protected:
    ScriptedRandom random;
    ScriptedMsgBoxes msgBoxes;
    RecordingAudio audio;
    RecordingWindowRequests screens;
    int programEnds = 0; // the ends of the program, counted

    void SetUp() override;
    void TearDown() override;

    // The state Main leaves behind: the defaults and the text tables, no draw left over.
    void StartNewGame();

  private:
    void end() override { ++programEnds; }
};

// The save file lies in the working directory: a test that saves or loads runs in an empty
// folder of its own.
class OwnWorkingFolder {
  public:
    // Moves into a new empty folder; false when it could not.
    bool Enter();
    // Back to the folder before; the new one goes with everything in it.
    void Leave();

  private:
    QTemporaryDir folder;
    QString previous;
};

// The disk full after this many bytes of any one file the process writes: a
// write past it fails, as on a full disk, instead of killing the process; until the limit goes.
struct FileSizeLimit {
    FileSizeLimit(const FileSizeLimit&) = delete;
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failing write, not a killed process
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

class RulesInOwnFolderTest : public GameRulesTest {
  protected:
    OwnWorkingFolder workingFolder;

    void SetUp() override;
    void TearDown() override;
};

// What a test could change for every later test in its suite's process (each suite runs as one
// process, so a leak makes results depend on the order of the tests): the working folder and
// its files, the environment, Qt's message handler. Window suites check their windows and
// input as well (TestMain.cpp).
struct CoreProcessState {
    QString folder;
    QStringList filesInFolder;
    QStringList environment;
    QtMessageHandler messageHandler = nullptr;

    static CoreProcessState Now();
    // Fails the running test for each difference, naming what was left behind.
    void ExpectSameAs(const CoreProcessState& before) const;
};

// Fails the test that leaves the process's state behind, rather than a later test that trips
// over it.
class CoreStateLeakCheck : public ::testing::EmptyTestEventListener {
    CoreProcessState before;
    void OnTestStart(const ::testing::TestInfo&) override { before = CoreProcessState::Now(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        CoreProcessState::Now().ExpectSameAs(before);
    }
};

} // namespace clickmonger::test
