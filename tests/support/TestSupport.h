// The fixture of the window tests: the rules' fixture with the game's real windows, none of
// which exists when a test starts.
#pragma once

#include "RulesSupport.h"

#include <utility>

class QImage;

namespace clickmonger::test {

class GameTest : public GameRulesTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The thirty stat captions of the main window.
    std::vector<QString> StatTexts();
};

// Column ranges, in logical pixels, where the gold lettering of the main window's menu strip is
// painted, away from the knobs at both ends; strip holds the strip's pixels at the given scale.
std::vector<std::pair<int, int>> PaintedMenuWords(const QImage& strip, int scale = 1);

// Whether two pictures show alike: the same size, and no channel of any pixel more than `levels`
// apart once both are premultiplied, which is what shows over any background. Each comparison
// states the tolerance it measured; the message counts the pixels beyond it and the largest
// difference, so a failure says how far apart the pictures are.
::testing::AssertionResult ShowAlike(const QImage& shown, const QImage& expected, int levels);

// The window tests that save or load, each in an empty folder of its own.
class GameInOwnFolderTest : public GameTest {
  protected:
    OwnWorkingFolder workingFolder;

    void SetUp() override;
    void TearDown() override;
};

} // namespace clickmonger::test
