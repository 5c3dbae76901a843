// The window tests' fixture and helpers.
#include "TestSupport.h"

#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/GameWindows.h"
#include "screens/frmMain.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>

using namespace clickmonger;

void GameTest::SetUp()
{
    GameRulesTest::SetUp();
    SetScreens(&GameWindows());
}

void GameTest::TearDown()
{
    DiscardAllForms();
    // The game's start-up turns quitting on the last closed window off; the next test in this
    // process starts from Qt's default again.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    GameRulesTest::TearDown();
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
    ASSERT_TRUE(workingFolder.Enter());
}

void GameInOwnFolderTest::TearDown()
{
    workingFolder.Leave();
    GameTest::TearDown();
}
