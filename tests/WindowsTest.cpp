// The main window on the offscreen platform: defaults, layout, captions, hotspots, closing.
#include "TestSupport.h"

#include "game/Encounters.h"
#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/MsgBox.h"
#include "screens/ScreenModel.h"
#include "screens/frmCheats.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace clickmonger;

using WindowsTest = GameTest;

TEST_F(WindowsTest, NewGameDefaults)
{
    game.encounterCounter = 0;
    StartNewGame();
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_EQ(game.statStepMin, 1);
    EXPECT_EQ(game.statStepMax, 5);
    EXPECT_EQ(game.statLossChance, 0);
    EXPECT_EQ(game.clicksToLevel, 20);
    EXPECT_EQ(game.encounterInterval, 11);
    EXPECT_EQ(game.encounterCounter, 0);
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.eventIndex, -1);
    EXPECT_EQ(game.difficulty, QStringLiteral("Normal"));
    EXPECT_FALSE(game.randomEventOrder);
    EXPECT_FALSE(game.levelBonusPending);
    EXPECT_FALSE(game.continueChosen);
    EXPECT_FALSE(game.milestonePending);
    EXPECT_FALSE(game.quitPending);
    EXPECT_FALSE(game.modeChangePending);
    EXPECT_FALSE(game.bossRewardPending);
    EXPECT_EQ(game.splashProgress, 0);
    EXPECT_EQ(game.ambientMessages[12],
              QStringLiteral("This monster is just like the last one, except red!"));
}

TEST_F(WindowsTest, MainWindowBeforeTheFirstClick)
{
    frmMain& main = Form<frmMain>();
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Clickmonger!"));
    EXPECT_EQ(main.size(), QSize(640, 480));
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main.lblName->text(), QStringLiteral("1"));
    for (int i = 0; i < frmMain::StatCount; ++i)
        EXPECT_EQ(main.lblStatValue[i]->text(), QStringLiteral("0"));
    EXPECT_EQ(main.txtMessages->toPlainText(),
              QStringLiteral(
                  "I am an important \nmessage!!! To begin your \nadventure, click the button!\n"));
    // Round the tab order from the button: the message box second, then the menu's words. The
    // button holds the focus.
    std::vector<QWidget*> focusable;
    for (QWidget* w = main.nextInFocusChain(); w != &main; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) focusable.push_back(w);
    const auto button = std::find(focusable.begin(), focusable.end(), main.cmdFight);
    ASSERT_NE(button, focusable.end());
    std::rotate(focusable.begin(), button, focusable.end());
    EXPECT_EQ(focusable, (std::vector<QWidget*>{main.cmdFight, main.txtMessages, main.lblLoad,
                                                main.lblSave, main.lblHelp, main.lblQuit}));
    EXPECT_EQ(main.focusWidget(), main.cmdFight);
}

struct Placement : NamedCase {
    QRect pixels;
};

class WindowsMainLayout : public GameTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(WindowsMainLayout, ControlStandsWhereTheLayoutSays)
{
    const QWidget* control =
        Form<frmMain>().findChild<QWidget*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(control, nullptr) << GetParam().name;
    EXPECT_EQ(control->geometry(), GetParam().pixels) << GetParam().name;
}

std::vector<Placement> MainPlacements()
{
    std::vector<Placement> placements = {
        {"Image1", {0, 0, 640, 40}},        {"lblLoad", {88, 0, 81, 41}},
        {"lblSave", {208, 0, 81, 41}},      {"lblHelp", {336, 0, 81, 41}},
        {"lblQuit", {456, 0, 81, 41}},      {"lblCheat", {0, 440, 33, 41}},
        {"Label1", {240, 48, 169, 25}},     {"lblName", {288, 80, 73, 41}},
        {"cmdFight", {264, 128, 121, 121}}, {"txtMessages", {224, 256, 201, 163}},
    };
    static std::vector<std::string> names; // keeps the generated names alive
    names.clear();
    names.reserve(60);
    for (int i = 0; i < 30; ++i) {
        const int top = 64 + 24 * (i % 15);
        const bool left = i < 15;
        names.push_back("lblStat_" + std::to_string(i));
        placements.push_back({names.back().c_str(), {left ? 24 : 440, top, 153, 17}});
        names.push_back("lblStatValue_" + std::to_string(i));
        placements.push_back({names.back().c_str(), {left ? 168 : 576, top, 33, 17}});
    }
    return placements;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsMainLayout, ::testing::ValuesIn(MainPlacements()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, StatNames)
{
    const frmMain& main = Form<frmMain>();
    EXPECT_EQ(main.lblStat[0]->text(), QStringLiteral("Wellness points:"));
    EXPECT_EQ(main.lblStat[11]->text(), QStringLiteral("Booger flinging:"));
    EXPECT_EQ(main.lblStat[15]->text(), QStringLiteral("Nostril flaring ability:"));
    EXPECT_EQ(main.lblStat[26]->text(), QStringLiteral("Piety:"));
    EXPECT_EQ(main.lblStat[29]->text(), QStringLiteral("R.B.I.s"));
    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE(main.lblStat[i]->text().endsWith(QLatin1Char(':'))) << i;
}

TEST_F(WindowsTest, HelpHotspotWritesTheHelpLineAndTheWallBesideItDoesNothing)
{
    frmMain& main = Form<frmMain>();
    main.show();
    QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(330, 20)); // stone beside "help"
    EXPECT_TRUE(main.txtMessages->toPlainText().startsWith(QStringLiteral("I am an important")));
    QTest::mouseClick(main.lblHelp, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(main.txtMessages->toPlainText(),
              QStringLiteral("Uh, see that big button that says \"Click Here!\"? You click that "
                             "one. Just keep clicking it and things happen."));
}

TEST_F(WindowsTest, HidingKeepsTheTexts)
{
    frmMain& main = Form<frmMain>();
    main.show();
    main.lblStatValue[3]->setText(QStringLiteral("42"));
    main.hide();
    main.show();
    EXPECT_EQ(main.lblStatValue[3]->text(), QStringLiteral("42"));
}

TEST_F(WindowsTest, PictureButtonShowsItsPressedPictureWhileHeld)
{
    frmMain& main = Form<frmMain>();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QImage up = main.cmdFight->grab().toImage();
    QTest::mousePress(main.cmdFight, Qt::LeftButton);
    const QImage down = main.cmdFight->grab().toImage();
    // Let go beside the button: no click, and no button left held for the next test.
    QTest::mouseRelease(main.cmdFight, Qt::LeftButton, {}, QPoint(-1, -1));
    EXPECT_FALSE(main.cmdFight->isDown());
    EXPECT_NE(up, down);
}

TEST_F(WindowsTest, WindowsAreCreatedOnceAndClosingTheMainWindowClosesThemAll)
{
    frmMain* main = &Form<frmMain>();
    EXPECT_EQ(&Form<frmMain>(), main);
    Form<frmLevelUp>();
    Form<frmMessages>();
    Form<frmCheats>().show();
    main->show();
    const std::vector<QWidget*> forms = ExistingForms();
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(forms.front(), main);

    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmMain>());
    EXPECT_FALSE(FormExists<frmLevelUp>());
    EXPECT_FALSE(FormExists<frmMessages>());
    EXPECT_FALSE(FormExists<frmCheats>());
    EXPECT_TRUE(ExistingForms().empty());
}

namespace {
// The lines each paragraph of the box's text takes on screen.
std::vector<int> LaidOutLines(QTextEdit* box)
{
    std::vector<int> lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.layout()->lineCount());
    return lines;
}

// The fewest lines a paragraph takes when broken at spaces only, in the given width.
int LinesBrokenAtSpaces(const QString& paragraph, const QFontMetricsF& metrics, qreal width)
{
    int lines = 1;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    return lines;
}
} // namespace

// The box is 201 px wide; the original text box gave its text all of that but a 1-px frame
// and a 1-px margin each side. A line that fits there must not break on screen, and no text
// may take more lines than its words need at that width.
TEST_F(WindowsTest, MessageBoxBreaksItsTextsOnlyWhereTheyNeedIt)
{
    StartNewGame();
    frmMain& main = Form<frmMain>();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const qreal textWidth = 201 - 2 * 1 - 2 * 1;
    const QFontMetricsF metrics(main.txtMessages->font());

    EXPECT_EQ(LaidOutLines(main.txtMessages), (std::vector<int>{1, 1, 1, 1}))
        << "the welcome text shows in its three lines";

    std::vector<QString> texts{QStringLiteral("Great click! Keep Clicking!"),
                               QStringLiteral("All of your valuable stats have been perfectly "
                                              "restored with absolute digital accuracy!!!")};
    QTest::mouseClick(main.lblHelp, Qt::LeftButton, {}, QPoint(40, 20));
    texts.push_back(main.txtMessages->toPlainText());
    for (int colour = 0; colour < 5; ++colour) {
        random.script({(colour + 0.5) / 5});
        LoadTexts();
        for (const QString& message : game.ambientMessages)
            for (const QString& cheer : game.cheers)
                texts.push_back(message + ' ' + cheer);
    }
    for (int place = 0; place < 20; ++place)
        for (int adjective = 0; adjective < 20; ++adjective) {
            random.script({(place + 0.5) / 20, (adjective + 0.5) / 20});
            ShowLocation();
            texts.push_back(main.txtMessages->toPlainText());
        }

    for (const QString& text : texts) {
        SetText(main.txtMessages, text);
        const int shown = LaidOutLines(main.txtMessages).front();
        const int needed = LinesBrokenAtSpaces(text, metrics, textWidth);
        EXPECT_LE(shown, needed) << text.toStdString();
        if (metrics.horizontalAdvance(text) <= textWidth) {
            EXPECT_EQ(shown, 1) << text.toStdString();
        }
        EXPECT_FALSE(main.txtMessages->verticalScrollBar()->isVisible()) << text.toStdString();
    }
    EXPECT_EQ(texts.size(), 3u + 5 * 21 * 10 + 400);
}

// The dialogs have no frame, so no window manager's buttons: they ask for neither minimise nor
// maximise, and only their own buttons answer them.
TEST_F(WindowsTest, DialogsAskForNoMinimiseOrMaximise)
{
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{&Form<frmMessages>(), &Form<frmLevelUp>()}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags & Qt::FramelessWindowHint) << dialog->objectName().toStdString();
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
            << dialog->objectName().toStdString();
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize())
            << dialog->objectName().toStdString();
    }
}

// The game's message boxes: its title, the text between even margins, plain buttons with Yes
// the default, and no icon nor room for one. Enter takes the default, Escape says No.
TEST_F(WindowsTest, MessageBoxesKeepTheGamesLook)
{
    struct Case {
        QString text;
        MsgBoxButtons buttons;
        QString title;
        QString defaultButton;
    };
    const Case cases[] = {
        {QStringLiteral("Game Saved!"), MsgBoxButtons::OK, AppTitle, QStringLiteral("OK")},
        {QStringLiteral("Create a new save game?"), MsgBoxButtons::YesNo, AppTitle,
         QStringLiteral("Yes")},
        {QStringLiteral("The game could not be saved. Your previous save is still there, "
                        "untouched, and this one is long enough to wrap."),
         MsgBoxButtons::OK, QStringLiteral("Error"), QStringLiteral("OK")},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<QDialog> box(MakeMsgBox(c.text, c.buttons, c.title));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_EQ(box->windowTitle(), c.title);
        const auto labels = box->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1) << "no icon label beside the text";
        const QLabel* text = labels.front();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
        EXPECT_EQ(text->x(), box->width() - text->geometry().right() - 1) << c.text.toStdString();
        EXPECT_LE(text->x(), 24) << "no gutter where an icon would be";
        QStringList defaults;
        for (const QPushButton* button : box->findChildren<QPushButton*>()) {
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            if (button->isDefault()) defaults << button->text().remove(QLatin1Char('&'));
        }
        EXPECT_EQ(defaults, QStringList{c.defaultButton});
    }

    const auto pressWhenShown = [](int key) {
        QTimer::singleShot(0, [key] {
            QTest::keyClick(QApplication::activeModalWidget(), static_cast<Qt::Key>(key));
        });
    };
    SetMsgBoxAnswerer(&ModalMsgBoxes());
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo),
              MsgBoxAnswer::Yes);
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo),
              MsgBoxAnswer::No);
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("Game Loaded!")), MsgBoxAnswer::OK);
}
