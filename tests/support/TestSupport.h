// Test doubles for the seams (random draws, message boxes, the program's end, audio) and a
// fixture that starts every test from the zeroed game state with no window in existence.
#pragma once

#include "game/Random.h"
#include "screens/MsgBox.h"
#include "sound/Sound.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

class QImage;

// A row of a table of cases, which gtest names by its name when it fails. The constructor
// lets a row be written {"name", ...} as before, and the printer below is found through this
// base wherever the row's own type is declared.
struct NamedCase {
    NamedCase(const char* caseName) : name(caseName) {}
    const char* name;
};
std::ostream& operator<<(std::ostream& os, const NamedCase& row);

// Readable failures: texts as texts, bytes with their line ends shown.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);

// Plays back the r values a test scripts; running out is a test failure, not a silent 0.
class ScriptedRandom : public RandomSource {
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
    MsgBoxButtons buttons;
    QString title;
};

// Answers message boxes from a script and records every box; an OK box needs no script.
class ScriptedMsgBoxes : public MsgBoxAnswerer {
  public:
    std::deque<MsgBoxAnswer> answers;
    std::vector<RecordedBox> boxes;
    MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons, const QString& title) override;
};

class RecordingAudio : public AudioOutput {
  public:
    std::vector<int> ids;
    void play(int id, const QByteArray&) override { ids.push_back(id); }
};

class GameTest : public ::testing::Test {
  protected:
    ScriptedRandom random;
    ScriptedMsgBoxes msgBoxes;
    RecordingAudio audio;
    int programEnds = 0;

    void SetUp() override;
    void TearDown() override;

    // The state Main leaves behind: the defaults and the text tables, no draw left over.
    void StartNewGame();
    // The thirty stat captions of the main window.
    std::vector<QString> StatTexts();
};

// Column ranges, in logical pixels, where the gold lettering of the main window's menu strip is
// painted, away from the knobs at both ends; strip holds the strip's pixels at the given scale.
std::vector<std::pair<int, int>> PaintedMenuWords(const QImage& strip, int scale = 1);

// The game's save file lies in the working directory: each test of this fixture runs in an
// empty folder of its own.
class GameInOwnFolderTest : public GameTest {
  protected:
    QTemporaryDir folder;
    QString previousFolder;

    void SetUp() override;
    void TearDown() override;
};
