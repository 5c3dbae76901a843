// The game's message boxes fit their words and their title: a short text stays on one line, a
// long one wraps at the width it always did, and the window manager has room for the title
// beside its buttons. Built into the Windows suite and the HiDpi suite, so it runs at scale 1
// and at scale 2, where the same text has other widths.
#include "TestSupport.h"

#include "game/MsgBox.h"
#include "screens/ModalMsgBoxes.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <memory>

namespace clickmonger::test {
namespace {

// What openbox's default theme draws beside a title (icon, minimise, maximise, close and their
// spacing), in pixels of the box's bold font: a box 187 px wide shows "Clickmonger" whole and
// one 186 px wide shortens it to "Click...nger" (measured under Xvfb; the title is 84 px wide).
constexpr int OpenboxTitleBar = 103;
// Texts wider than this have always wrapped at this width.
constexpr int LongestLine = 360;

struct Box : NamedCase {
    const char* text;
    MsgBoxButtons buttons;
    const char* title;
};

class WindowsMessageBoxSize : public GameTest, public ::testing::WithParamInterface<Box> {};

TEST_P(WindowsMessageBoxSize, FitsItsTitleAndKeepsAShortTextOnOneLine)
{
    const Box& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QString title = QString::fromUtf8(c.title);
    const std::unique_ptr<QDialog> box(MakeMsgBox(text, c.buttons, title));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("text"));
    ASSERT_NE(label, nullptr);

    QFont titleFont = box->font();
    titleFont.setBold(true);
    EXPECT_GE(box->width(), QFontMetrics(titleFont).horizontalAdvance(title) + OpenboxTitleBar)
        << "the window manager shortens the title";

    // The height the label needs at its width, against the height of one line of it.
    const int shown = label->heightForWidth(label->width());
    const int oneLine = label->heightForWidth(QWIDGETSIZE_MAX / 2);
    if (QFontMetricsF(label->font()).horizontalAdvance(text) <= LongestLine) {
        EXPECT_EQ(shown, oneLine) << "broken into lines " << label->width() << " px wide";
    } else {
        EXPECT_EQ(label->width(), LongestLine);
        EXPECT_GT(shown, oneLine);
    }
    EXPECT_LE(label->height(), box->height());
    // Of fixed size, it asks the window manager for neither minimise nor maximise.
    EXPECT_FALSE(box->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
}

// Every box the game shows, and the titles it gives them.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsMessageBoxSize,
    ::testing::Values(
        Box{"GameSaved", "Game Saved!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"GameLoaded", "Game Loaded!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"InvalidLevel", "Invalid level!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"InvalidSound", "Invalid sound!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"InvalidItem", "Invalid item!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"NoSave", "No Saved games found!", MsgBoxButtons::OK, "Clickmonger"},
        Box{"CreateSave", "Create a new save game?", MsgBoxButtons::YesNo, "Clickmonger"},
        Box{"Overwrite", "Will you overwrite the previous save?", MsgBoxButtons::YesNo,
            "Clickmonger"},
        Box{"Abandon", "Abandon the current game?", MsgBoxButtons::YesNo, "Clickmonger"},
        Box{"NotSaved", "The game could not be saved.", MsgBoxButtons::OK, "Clickmonger"},
        Box{"Unreadable", "The saved game could not be read.", MsgBoxButtons::OK, "Error"},
        Box{"NotASave", "Not a valid saved game", MsgBoxButtons::OK, "Error"},
        Box{"NotSavedKept",
            "The game could not be saved. Your previous save is still there, unchanged.",
            MsgBoxButtons::OK, "Clickmonger"},
        Box{"TooLarge", "That number has grown too large for this game, so it was left as it was.",
            MsgBoxButtons::OK, "Clickmonger"},
        Box{"BandCheck",
            "Error caught in LevelUp! Normal difficulty should be for levels below 100! "
            "Passed level  100!",
            MsgBoxButtons::OK, "Clickmonger"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clickmonger::test
