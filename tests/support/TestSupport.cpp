// The window tests' fixture and helpers.
#include "TestSupport.h"

#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/GameWindows.h"
#include "screens/frmMain.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace clickmonger::test {

void GameTest::SetUp()
{
    GameRulesTest::SetUp();
    SetWindowRequests(&GameWindows());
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

::testing::AssertionResult ShowAlike(const QImage& shown, const QImage& expected, int levels)
{
    if (shown.size() != expected.size())
        return ::testing::AssertionFailure()
               << "a picture of " << shown.width() << "x" << shown.height() << " shown for one of "
               << expected.width() << "x" << expected.height();
    // Premultiplying is exact integer work on every path; taking it back out is not (see
    // HiDpiIcon), and a colour under an alpha near zero shows nowhere anyway.
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int beyond = 0;
    int largest = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int apart = std::max(
                {std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                 std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
            largest = std::max(largest, apart);
            if (apart <= levels) continue;
            if (beyond++ == 0) first = QPoint(x, y);
        }
    }
    auto result = beyond == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    result << beyond << " of " << a.width() * a.height() << " pixels more than " << levels
           << " levels apart, the largest by " << largest;
    if (beyond > 0) result << ", the first at " << first.x() << "," << first.y();
    return result;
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

} // namespace clickmonger::test
