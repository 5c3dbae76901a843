// The cheat panel on the offscreen platform: its layout and tab order, reopening afresh,
// "Only two clicks to go...", and one table of what each button does with what was typed.
#include "TestSupport.h"

#include "game/GameState.h"
#include "game/Numbers.h"
#include "screens/Forms.h"
#include "screens/frmCheats.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>

using namespace clickmonger;

class WindowsCheats : public GameTest {
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
    }
};

TEST_F(WindowsCheats, WindowLayoutAndTabOrder)
{
    frmCheats& panel = Form<frmCheats>();
    panel.show();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("CHEAT"));
    EXPECT_EQ(panel.windowType(), Qt::Window); // standard frame, task-bar entry
    EXPECT_FALSE(panel.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(panel.geometry(), QRect(17, 43, 153, 269)); // the client area
    EXPECT_FALSE(panel.autoFillBackground());             // the window system's dialog colour

    const struct {
        QWidget* control;
        QRect pixels;
        const char* text;
    } controls[] = {
        {panel.cmdSetLevel, {8, 8, 81, 33}, "Set Level:"},
        {panel.txtSetLevel, {96, 8, 41, 33}, "99"},
        {panel.cmdPlaySound, {8, 56, 129, 33}, "Play Sound Number:"},
        {panel.cmdPrevSound, {8, 96, 33, 33}, "-"},
        {panel.txtSoundNumber, {48, 96, 49, 33}, "101"},
        {panel.cmdNextSound, {104, 96, 33, 33}, "+"},
        {panel.cmdFindItem, {8, 144, 129, 33}, "Find Item Number:"},
        {panel.cmdPrevItem, {8, 184, 33, 33}, "-"},
        {panel.txtItemNumber, {48, 184, 49, 33}, "0"},
        {panel.cmdNextItem, {104, 184, 33, 33}, "+"},
        {panel.cmdTwoClicks4Level, {8, 224, 129, 33}, "Only two clicks to go..."},
    };
    for (const auto& c : controls) {
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(c.control->geometry(), c.pixels) << name;
        if (const auto* box = qobject_cast<QLineEdit*>(c.control)) {
            EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << name;
            EXPECT_EQ(box->font().pixelSize(), 18) << name;
            EXPECT_FALSE(box->font().bold()) << name;
            EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << name;
        } else {
            const auto* button = qobject_cast<QPushButton*>(c.control);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->text(), QString::fromLatin1(c.text)) << name;
            EXPECT_FALSE(button->testAttribute(Qt::WA_SetFont)) << name; // the dialog font
        }
    }

    std::vector<QWidget*> order;
    QWidget* w = panel.cmdSetLevel;
    do {
        if (w->focusPolicy() & Qt::TabFocus) order.push_back(w);
        w = w->nextInFocusChain();
    } while (w != panel.cmdSetLevel);
    const std::vector<QWidget*> expected = {
        panel.cmdSetLevel,  panel.txtSetLevel,  panel.cmdPrevSound,      panel.txtSoundNumber,
        panel.cmdNextSound, panel.cmdPlaySound, panel.cmdFindItem,       panel.txtItemNumber,
        panel.cmdNextItem,  panel.cmdPrevItem,  panel.cmdTwoClicks4Level};
    EXPECT_EQ(order, expected);
}

TEST_F(WindowsCheats, CornerHotspotOpensItAndClosingDiscardsIt)
{
    frmMain& main = Form<frmMain>();
    main.show();
    QTest::mouseClick(main.lblCheat, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_TRUE(FormExists<frmCheats>());
    frmCheats* panel = &Form<frmCheats>();
    EXPECT_TRUE(panel->isVisible());
    main.lblCheat_Click(); // again while open: the same panel stays
    EXPECT_EQ(&Form<frmCheats>(), panel);

    panel->txtSetLevel->setText(QStringLiteral("5"));
    panel->txtSoundNumber->setText(QStringLiteral("140"));
    panel->txtItemNumber->setText(QStringLiteral("12"));
    panel->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmCheats>());

    main.lblCheat_Click();
    const frmCheats& fresh = Form<frmCheats>();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.txtSetLevel->text(), QStringLiteral("99"));
    EXPECT_EQ(fresh.txtSoundNumber->text(), QStringLiteral("101"));
    EXPECT_EQ(fresh.txtItemNumber->text(), QStringLiteral("0"));
}

TEST_F(WindowsCheats, TwoClicksToGoNeverLevelsUpByItself)
{
    frmCheats& panel = Form<frmCheats>();
    game.clicksToLevel = 1234;
    game.clickCount = 17;
    panel.cmdTwoClicks4Level->click();
    EXPECT_EQ(game.clickCount, 1232);
    panel.cmdTwoClicks4Level->click();
    EXPECT_EQ(game.clickCount, 1232);
    EXPECT_EQ(game.level, 1);
    EXPECT_FALSE(FormExists<frmLevelUp>());
    EXPECT_TRUE(msgBoxes.boxes.empty());

    // Only a hand-edited save gets the threshold this low; the step is refused, not wrapped.
    game.clicksToLevel = INT32_MIN + 1;
    panel.cmdTwoClicks4Level->click();
    EXPECT_EQ(game.clickCount, 1232);
    EXPECT_EQ(msgBoxes.boxes.size(), 1u);
}

enum class Press { SetLevel, PlaySound, NextSound, PrevSound, FindItem, NextItem, PrevItem };

constexpr int Refused = INT_MIN;

struct CheatCase {
    const char* name;
    Press press;
    const char* typed;
    // The level reached, the clip played or the event presented; Refused for a refusal.
    int outcome;
    const char* difficulty = nullptr; // "Set Level:" only: the band afterwards
};

void PrintTo(const CheatCase& c, std::ostream* os)
{
    *os << c.name << " \"" << c.typed << '"';
}

class WindowsCheatsTable : public WindowsCheats, public ::testing::WithParamInterface<CheatCase> {
  protected:
    struct Snapshot {
        int16_t level, eventIndex;
        QString difficulty;
        bool randomEventOrder;
        int32_t clickCount, clicksToLevel;
        QString levelBox, soundBox, itemBox;
        bool operator==(const Snapshot&) const = default;
    };

    static Snapshot Take(const frmCheats& panel)
    {
        return {game.level,
                game.eventIndex,
                game.difficulty,
                game.randomEventOrder,
                game.clickCount,
                game.clicksToLevel,
                panel.txtSetLevel->text(),
                panel.txtSoundNumber->text(),
                panel.txtItemNumber->text()};
    }
};

TEST_P(WindowsCheatsTable, ButtonDoesWhatTheBoxSays)
{
    const CheatCase& c = GetParam();
    // A running game that differs from every outcome below.
    game.level = 150;
    game.difficulty = QStringLiteral("Nightmare");
    game.eventIndex = 7;
    game.randomEventOrder = true;
    game.clickCount = 77;
    game.clicksToLevel = 300;
    frmCheats& panel = Form<frmCheats>();
    panel.show();

    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    QString refusal;
    switch (c.press) {
    case Press::SetLevel:
        box = panel.txtSetLevel, button = panel.cmdSetLevel, refusal = "Invalid level!";
        break;
    case Press::PlaySound:
        box = panel.txtSoundNumber, button = panel.cmdPlaySound, refusal = "Invalid sound!";
        break;
    case Press::NextSound:
        box = panel.txtSoundNumber, button = panel.cmdNextSound, refusal = "Invalid sound!";
        break;
    case Press::PrevSound:
        box = panel.txtSoundNumber, button = panel.cmdPrevSound, refusal = "Invalid sound!";
        break;
    case Press::FindItem:
        box = panel.txtItemNumber, button = panel.cmdFindItem, refusal = "Invalid item!";
        break;
    case Press::NextItem:
        box = panel.txtItemNumber, button = panel.cmdNextItem, refusal = "Invalid item!";
        break;
    case Press::PrevItem:
        box = panel.txtItemNumber, button = panel.cmdPrevItem, refusal = "Invalid item!";
        break;
    }
    box->setText(QString::fromLatin1(c.typed));
    const Snapshot before = Take(panel);
    if (c.press == Press::SetLevel)
        random.scriptMany(0.5, 61); // the stat growth and the level-up sound

    button->click();

    if (c.outcome == Refused) {
        ASSERT_EQ(msgBoxes.boxes.size(), 1u);
        EXPECT_EQ(msgBoxes.boxes[0].text, refusal);
        EXPECT_EQ(msgBoxes.boxes[0].buttons, MsgBoxButtons::OK);
        EXPECT_EQ(msgBoxes.boxes[0].title, QStringLiteral("Clickmonger"));
        EXPECT_TRUE(Take(panel) == before);
        EXPECT_TRUE(audio.ids.empty());
        EXPECT_EQ(random.draws, 0);
        EXPECT_FALSE(FormExists<frmMessages>());
        EXPECT_FALSE(FormExists<frmLevelUp>());
        return;
    }
    for (const RecordedBox& shown : msgBoxes.boxes)
        EXPECT_FALSE(shown.text.startsWith(QStringLiteral("Invalid"))) << shown.text.toStdString();

    Snapshot expected = before;
    switch (c.press) {
    case Press::SetLevel:
        EXPECT_EQ(game.level, c.outcome);
        EXPECT_EQ(game.difficulty, QString::fromLatin1(c.difficulty));
        EXPECT_EQ(Form<frmMain>().lblName->text(), SignPosition(c.outcome)); // LevelUp ran
        EXPECT_EQ(game.clickCount, 77);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        return;
    case Press::PlaySound:
    case Press::NextSound:
    case Press::PrevSound:
        EXPECT_EQ(audio.ids, std::vector<int>{c.outcome});
        if (c.press != Press::PlaySound) expected.soundBox = QString::number(c.outcome);
        EXPECT_TRUE(Take(panel) == expected);
        EXPECT_FALSE(FormExists<frmMessages>());
        return;
    case Press::FindItem:
    case Press::NextItem:
    case Press::PrevItem: {
        EXPECT_EQ(game.eventIndex, c.outcome);
        EXPECT_EQ(game.randomEventOrder, c.outcome >= 32);
        EXPECT_EQ(box->text(), QString::number(c.outcome));
        const frmMessages& dialog = Form<frmMessages>();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.lblMessages->text(), game.eventTexts[c.outcome][0]);
        EXPECT_TRUE(audio.ids.empty());
        EXPECT_EQ(game.level, 150);
        return;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsCheatsTable,
    ::testing::Values(
        // "Set Level:": one below the floor, then LevelUp; the band from the level set.
        CheatCase{"Level99", Press::SetLevel, "99", 99, "Normal"},
        CheatCase{"Level99point9", Press::SetLevel, "99.9", 99, "Normal"},
        CheatCase{"Level1KeepsTheBand", Press::SetLevel, "1", 1, "Nightmare"},
        CheatCase{"Level102", Press::SetLevel, "102", 102, "Nightmare"},
        CheatCase{"Level202Dies", Press::SetLevel, "202", 202, "Impossible"},
        CheatCase{"LevelWithBlanks", Press::SetLevel, "  7  ", 7, "Normal"},
        CheatCase{"LevelTop", Press::SetLevel, "32767.9", 32767, "Nightmare"},
        CheatCase{"LevelBottom", Press::SetLevel, "-32767", -32767, "Nightmare"},
        CheatCase{"LevelAboveTop", Press::SetLevel, "32768", Refused},
        CheatCase{"LevelBelowBottom", Press::SetLevel, "-32768", Refused},
        CheatCase{"LevelMinus40000", Press::SetLevel, "-40000", Refused},
        CheatCase{"LevelHuge", Press::SetLevel, "1e400", Refused},
        CheatCase{"LevelNaN", Press::SetLevel, "NaN", Refused},
        CheatCase{"LevelEmpty", Press::SetLevel, "", Refused},
        CheatCase{"LevelWord", Press::SetLevel, "abc", Refused},
        // "Play Sound Number:": 101 to 150, halves to the even neighbour.
        CheatCase{"Play101", Press::PlaySound, "101", 101},
        CheatCase{"Play150", Press::PlaySound, "150", 150},
        CheatCase{"PlayHalfUp", Press::PlaySound, "101.5", 102},
        CheatCase{"PlayHalfDown", Press::PlaySound, "102.5", 102},
        CheatCase{"Play100", Press::PlaySound, "100", Refused},
        CheatCase{"Play151", Press::PlaySound, "151", Refused},
        CheatCase{"PlayHuge", Press::PlaySound, "1e400", Refused},
        CheatCase{"PlayNaN", Press::PlaySound, "NaN", Refused},
        CheatCase{"PlayEmpty", Press::PlaySound, "", Refused},
        // "+" and "-" beside the sound: wrap, write, play.
        CheatCase{"NextSoundWraps", Press::NextSound, "150", 101},
        CheatCase{"NextSoundFromBelow", Press::NextSound, "99", 150},
        CheatCase{"NextSoundBlanks", Press::NextSound, "  7  ", 150},
        CheatCase{"NextSoundAtTop", Press::NextSound, "32767", Refused},
        CheatCase{"NextSoundMinus40000", Press::NextSound, "-40000", Refused},
        CheatCase{"NextSoundEmpty", Press::NextSound, "", Refused},
        CheatCase{"PrevSoundWraps", Press::PrevSound, "101", 150},
        CheatCase{"PrevSoundFromAbove", Press::PrevSound, "200", 101},
        CheatCase{"PrevSoundNearBottom", Press::PrevSound, "-32767", 150},
        CheatCase{"PrevSoundAtBottom", Press::PrevSound, "-32768", Refused},
        CheatCase{"PrevSoundWord", Press::PrevSound, "x", Refused},
        // "Find Item Number:": 0 to 35.
        CheatCase{"Find0", Press::FindItem, "0", 0}, CheatCase{"Find35", Press::FindItem, "35", 35},
        CheatCase{"FindBlanks", Press::FindItem, "  7  ", 7},
        CheatCase{"FindHalfToEven", Press::FindItem, "32.5", 32},
        CheatCase{"Find36", Press::FindItem, "36", Refused},
        CheatCase{"FindMinus1", Press::FindItem, "-1", Refused},
        CheatCase{"FindMinus40000", Press::FindItem, "-40000", Refused},
        CheatCase{"FindHuge", Press::FindItem, "1e400", Refused},
        CheatCase{"FindNaN", Press::FindItem, "NaN", Refused},
        CheatCase{"FindEmpty", Press::FindItem, "", Refused},
        // "+" beside the item: the next event, past 35 back to 0, below -1 round to 35.
        CheatCase{"NextItem34", Press::NextItem, "34", 35},
        CheatCase{"NextItem35", Press::NextItem, "35", 0},
        CheatCase{"NextItemMinus1", Press::NextItem, "-1", 0},
        CheatCase{"NextItemMinus7", Press::NextItem, "-7", 35},
        CheatCase{"NextItemTop", Press::NextItem, "32767", 0},
        CheatCase{"NextItemBottom", Press::NextItem, "-32768", 35},
        CheatCase{"NextItem40000", Press::NextItem, "40000", Refused},
        CheatCase{"NextItemNaN", Press::NextItem, "NaN", Refused},
        // "-" beside the item: from 37 on it lands on 1, not 0.
        CheatCase{"PrevItem1", Press::PrevItem, "1", 0},
        CheatCase{"PrevItem0", Press::PrevItem, "0", 35},
        CheatCase{"PrevItem36", Press::PrevItem, "36", 35},
        CheatCase{"PrevItem37", Press::PrevItem, "37", 1},
        CheatCase{"PrevItem40", Press::PrevItem, "40", 1},
        CheatCase{"PrevItemNearBottom", Press::PrevItem, "-32766", 35},
        CheatCase{"PrevItemTwoAboveBottom", Press::PrevItem, "-32767", Refused},
        CheatCase{"PrevItemBottom", Press::PrevItem, "-32768", Refused},
        CheatCase{"PrevItemEmpty", Press::PrevItem, "", Refused},
        CheatCase{"PrevItemHuge", Press::PrevItem, "1e400", Refused}),
    [](const auto& info) { return std::string(info.param.name); });
