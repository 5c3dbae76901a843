// The seams' test doubles and the common fixture.
#include "TestSupport.h"

#include "game/Encounters.h"
#include "game/GameState.h"
#include "game/Program.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <stdexcept>

std::ostream& operator<<(std::ostream& os, const NamedCase& row)
{
    return os << row.name;
}

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" \"#,.-+\t").toStdString() << '"';
}

double ScriptedRandom::next()
{
    if (values.empty() && fallback) {
        ++draws;
        return *fallback;
    }
    if (values.empty()) throw std::runtime_error("a random draw that the test did not script");
    ++draws;
    const double r = values.front();
    values.pop_front();
    return r;
}

MsgBoxAnswer ScriptedMsgBoxes::answer(const QString& text, MsgBoxButtons buttons,
                                      const QString& title)
{
    boxes.push_back({text, buttons, title});
    if (answers.empty()) {
        if (buttons == MsgBoxButtons::OK) return MsgBoxAnswer::OK;
        throw std::runtime_error("an unscripted question: " + text.toStdString());
    }
    const MsgBoxAnswer next = answers.front();
    answers.pop_front();
    return next;
}

void GameTest::SetUp()
{
    game = GameState{};
    SetRandomSource(&random);
    SetMsgBoxAnswerer(&msgBoxes);
    SetAudioOutput(&audio);
    SetProgramEnding([this] { ++programEnds; });
}

void GameTest::TearDown()
{
    DiscardAllForms();
    SetRandomSource(nullptr);
    SetMsgBoxAnswerer(nullptr);
    SetAudioOutput(nullptr);
    SetProgramEnding({});
}

void GameTest::StartNewGame()
{
    NewGame();
    random.script({0.0}); // the colour word of the narration table
    LoadTexts();
    random.reseeds = 0;
    random.draws = 0;
}

std::vector<QString> GameTest::StatTexts()
{
    std::vector<QString> texts;
    for (Label* cell : Form<frmMain>().lblStatValue)
        texts.push_back(cell->text());
    return texts;
}

std::vector<std::pair<int, int>> PaintedMenuWords(const QImage& strip, int scale)
{
    // Letters closer than a few pixels belong to one word.
    std::vector<std::pair<int, int>> words;
    int last = -100;
    for (int x = 40 * scale; x < strip.width() - 40 * scale; ++x) {
        bool gold = false;
        for (int y = 8 * scale; y < 32 * scale && !gold; ++y) {
            const QColor c = strip.pixelColor(x, y);
            gold = c.red() > 170 && c.green() > 130 && c.red() - c.blue() > 60;
        }
        if (!gold) continue;
        if (x - last > 12 * scale) words.emplace_back(x, x);
        words.back().second = x;
        last = x;
    }
    // The small dots between the words are no words.
    std::erase_if(words, [scale](const auto& w) { return w.second - w.first < 12 * scale; });
    for (auto& [first, second] : words) {
        first /= scale;
        second /= scale;
    }
    return words;
}

void GameInOwnFolderTest::SetUp()
{
    GameTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
}

void GameInOwnFolderTest::TearDown()
{
    QDir::setCurrent(previousFolder);
    GameTest::TearDown();
}
