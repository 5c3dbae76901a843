// The main window on the offscreen platform: defaults, layout, captions, hotspots, closing.
#include "TestSupport.h"

#include "game/Encounters.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Texts.h"
#include "game/dialog/MessageDialog.h"
#include "screens/Forms.h"
#include "screens/ModalMsgBoxes.h"
#include "screens/ScreenModel.h"
#include "screens/frmCheats.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace clickmonger::test {
namespace {

using WindowsTest = GameTest;

// StartNewGame is checked against the whole default record. encounterCounter is set to zero first,
// so the zero expected below matches the value it was given.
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
    // The splash's first tick after Main finds this zero, whatever value the record held before.
    EXPECT_EQ(game.splashProgress, 0);
    // One entry of the ambient table is checked word for word as a sample of the texts the new
    // game loads.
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
    // Walks the focus chain from the window round until it reaches the window again. It keeps only
    // widgets that take Tab focus, so labels and the picture drop out.
    for (QWidget* w = main.nextInFocusChain(); w != &main; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) focusable.push_back(w);
    // The button must be in the chain. The assertion stops the test before std::rotate could be
    // given an end iterator as its middle.
    const auto button = std::find(focusable.begin(), focusable.end(), main.cmdFight);
    ASSERT_NE(button, focusable.end());
    // Rotating so the button comes first makes the comparison independent of where the window's
    // own chain happens to start.
    std::rotate(focusable.begin(), button, focusable.end());
    EXPECT_EQ(focusable, (std::vector<QWidget*>{main.cmdFight, main.txtMessages, main.lblLoad,
                                                main.lblSave, main.lblHelp, main.lblQuit}));
    EXPECT_EQ(main.focusWidget(), main.cmdFight);
}

// A layout case: the control's object name from NamedCase and the rectangle it must occupy in its
// parent's coordinates.
struct Placement : NamedCase {
    QRect pixels;
};

// Parameterised over Placement, so each control becomes its own test, named after the control.
class WindowsMainLayout : public GameTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(WindowsMainLayout, ControlStandsWhereTheLayoutSays)
{
    // The lookup is by objectName, so each case's name must be exactly the object name the window
    // gives the control.
    const QWidget* control =
        Form<frmMain>().findChild<QWidget*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(control, nullptr) << GetParam().name;
    EXPECT_EQ(control->geometry(), GetParam().pixels) << GetParam().name;
}

// Builds the ten fixed controls, then two entries for each of the 30 stats: 70 placements in all.
std::vector<Placement> MainPlacements()
{
    std::vector<Placement> placements = {
        {"Image1", {0, 0, 640, 40}},        {"lblLoad", {88, 0, 81, 41}},
        {"lblSave", {208, 0, 81, 41}},      {"lblHelp", {336, 0, 81, 41}},
        {"lblQuit", {456, 0, 81, 41}},      {"lblCheat", {0, 440, 33, 41}},
        {"Label1", {240, 48, 169, 25}},     {"lblName", {288, 80, 73, 41}},
        {"cmdFight", {264, 128, 121, 121}}, {"txtMessages", {224, 256, 201, 163}},
    };
    // Placement stores a const char* into these strings. They must outlive this function, so the
    // vector is static. reserve(60) matches the 60 pushes, so no reallocation moves a string and
    // changes its c_str() while earlier pointers are held.
    static std::vector<std::string> names; // keeps the generated names alive
    names.clear();
    names.reserve(60);
    // Stats 0 to 14 fill the left column (name at x 24, value at x 168) and 15 to 29 the right (x
    // 440 and x 576). Rows step 24 px from y 64; for example, i = 16 gives i % 15 = 1 and a top of
    // 88.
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

// The test name generator returns the case name, such as lblStatValue_7. These names hold only
// letters, digits and underscores, as gtest requires.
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
    // Index 29 ("R.B.I.s") is left out of the loop because it is the one name without a trailing
    // colon.
    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE(main.lblStat[i]->text().endsWith(QLatin1Char(':'))) << i;
}

TEST_F(WindowsTest, HelpHotspotWritesTheHelpLineAndTheWallBesideItDoesNothing)
{
    frmMain& main = Form<frmMain>();
    main.show();
    // (330, 20) is on the window itself, 6 px left of lblHelp, which starts at x 336. The click
    // must leave the welcome text in place.
    QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(330, 20)); // stone beside "help"
    EXPECT_TRUE(main.txtMessages->toPlainText().startsWith(QStringLiteral("I am an important")));
    // The point is in lblHelp's own coordinates, inside its 81 × 41 area.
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
    // Hiding and showing again must not rebuild the window's labels from the game record.
    main.hide();
    main.show();
    EXPECT_EQ(main.lblStatValue[3]->text(), QStringLiteral("42"));
}

TEST_F(WindowsTest, PictureButtonShowsItsPressedPictureWhileHeld)
{
    frmMain& main = Form<frmMain>();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The button is grabbed once at rest and once while held. The two pictures must differ beyond
    // the tolerance.
    const QImage up = main.cmdFight->grab().toImage();
    QTest::mousePress(main.cmdFight, Qt::LeftButton);
    const QImage down = main.cmdFight->grab().toImage();
    // Let go beside the button: no click, and no button left held for the next test.
    QTest::mouseRelease(main.cmdFight, Qt::LeftButton, {}, QPoint(-1, -1));
    EXPECT_FALSE(main.cmdFight->isDown());
    // 2 levels a channel: a button drawn twice alike came out 0 levels apart on Qt's SSE2, SSE4.1
    // and AVX2 paths; the pressed picture leaves 14623 of its 14641 pixels beyond 2.
    EXPECT_FALSE(ShowAlike(up, down, 2));
}

// The windows paint their pictures themselves; where no control lies over it, what the window
// shows is the picture's own pixel.
TEST_F(WindowsTest, WindowPicturesShowWhereNoControlCoversThem)
{
    // One window, the picture it paints as its background, and points where no child widget lies.
    struct Case {
        QWidget* window;
        QString picture;
        std::vector<QPoint> bare; // spots no control covers
    };
    // On the main window, (212, 300) falls between the left value column (ending at x 200) and
    // txtMessages (starting at x 224). (420, 460) lies below txtMessages, which ends at y 418.
    // (637, 477) is the far corner, away from lblCheat at the left edge.
    const Case cases[] = {
        {&Form<frmMain>(), QStringLiteral("wall.jpg"), {{212, 300}, {637, 477}, {420, 460}}},
        {&Form<frmLevelUp>(), QStringLiteral("panel.jpg"), {{2, 2}, {597, 297}, {2, 297}}},
        {&Form<frmMessages>(), QStringLiteral("board.jpg"), {{2, 2}, {635, 269}, {2, 269}}},
    };
    for (const Case& c : cases) {
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        const QImage shown = c.window->grab().toImage();
        const QImage picture = Picture(c.picture).toImage();
        // 2 levels a channel: each spot came out 0 levels from the picture on Qt's SSE2, SSE4.1
        // and AVX2 paths; whatever else is painted there is further off.
        for (const QPoint& spot : c.bare) {
            // A 1 × 1 rectangle, so ShowAlike compares exactly one pixel of the grab with the same
            // pixel of the picture.
            const QRect pixel(spot, QSize(1, 1));
            EXPECT_TRUE(ShowAlike(shown.copy(pixel), picture.copy(pixel), 2))
                << c.picture.toStdString() << " at " << spot.x() << "," << spot.y();
        }
        // Each window is hidden again before the next case is shown.
        c.window->hide();
    }
}

TEST_F(WindowsTest, WindowsAreCreatedOnceAndClosingTheMainWindowClosesThemAll)
{
    frmMain* main = &Form<frmMain>();
    // Form<T>() hands back the one existing instance on later calls instead of building another.
    EXPECT_EQ(&Form<frmMain>(), main);
    // frmLevelUp and frmMessages are only created, not shown. Closing must still remove them.
    Form<frmLevelUp>();
    Form<frmMessages>();
    Form<frmCheats>().show();
    main->show();
    const std::vector<QWidget*> forms = ExistingForms();
    ASSERT_EQ(forms.size(), 4u);
    // The main window, created first, heads the list.
    EXPECT_EQ(forms.front(), main);

    main->close();
    // The closed forms are deleted through posted deferred-delete events. Flushing those events
    // here makes the deletions happen before FormExists is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmMain>());
    EXPECT_FALSE(FormExists<frmLevelUp>());
    EXPECT_FALSE(FormExists<frmMessages>());
    EXPECT_FALSE(FormExists<frmCheats>());
    EXPECT_TRUE(ExistingForms().empty());
}

// The lines each paragraph of the box's text takes on screen.
std::vector<int> LaidOutLines(QTextEdit* box)
{
    // One entry per paragraph (QTextBlock), from its layout's line count. This is only meaningful
    // once the shown box has laid its text out.
    std::vector<int> lines;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.layout()->lineCount());
    return lines;
}

// The fewest lines a paragraph takes when broken at spaces only, in the given width.
int LinesBrokenAtSpaces(const QString& paragraph, const QFontMetricsF& metrics, qreal width)
{
    // Greedy filling: a word joins the current line unless the joined line would be wider than
    // width, and then it starts a new line. A lone word wider than width still takes one line and
    // is never split. An empty paragraph counts as one line.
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

// The box is 201 px wide; the original text box gave its text all of that but a 1-px frame
// and a 1-px margin each side. A line that fits there must not break on screen, and no text
// may take more lines than its words need at that width.
TEST_F(WindowsTest, MessageBoxBreaksItsTextsOnlyWhereTheyNeedIt)
{
    // A new game loads the texts; the window is shown and exposed so its text is laid out at real
    // width.
    StartNewGame();
    frmMain& main = Form<frmMain>();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // 201 minus a 1 px frame and a 1 px margin on each side leaves 197 px for text.
    const qreal textWidth = 201 - 2 * 1 - 2 * 1;
    const QFontMetricsF metrics(main.txtMessages->font());

    // The welcome text's three lines end in '\n', so the document holds a fourth, empty paragraph.
    // That makes four blocks of one line each.
    EXPECT_EQ(LaidOutLines(main.txtMessages), (std::vector<int>{1, 1, 1, 1}))
        << "the welcome text shows in its three lines";

    std::vector<QString> texts{QStringLiteral("Great click! Keep Clicking!"),
                               QStringLiteral("All of your valuable stats have been perfectly "
                                              "restored with absolute digital accuracy!!!")};
    // The help hotspot's text is taken from the box rather than repeated here.
    QTest::mouseClick(main.lblHelp, Qt::LeftButton, {}, QPoint(40, 20));
    texts.push_back(main.txtMessages->toPlainText());
    // Each draw (0.1, 0.3, … 0.9) sits in the middle of one fifth, so LoadTexts is run once per
    // fifth. Every ambient message is then paired with every cheer.
    for (int colour = 0; colour < 5; ++colour) {
        random.script({(colour + 0.5) / 5});
        LoadTexts();
        for (const QString& message : game.ambientMessages)
            for (const QString& cheer : game.cheers)
                texts.push_back(message + ' ' + cheer);
    }
    // 20 × 20 draws at the middle of each twentieth cover 400 place and adjective pairs.
    // ShowLocation writes each result into the box.
    for (int place = 0; place < 20; ++place)
        for (int adjective = 0; adjective < 20; ++adjective) {
            random.script({(place + 0.5) / 20, (adjective + 0.5) / 20});
            ShowLocation();
            texts.push_back(main.txtMessages->toPlainText());
        }

    for (const QString& text : texts) {
        SetText(main.txtMessages, text);
        // Every text here is a single paragraph, so the first block's line count is the whole
        // text's.
        const int shown = LaidOutLines(main.txtMessages).front();
        const int needed = LinesBrokenAtSpaces(text, metrics, textWidth);
        // The box may break more tightly than greedy filling but never use more lines. Fitting the
        // whole text in 197 px must mean one line.
        EXPECT_LE(shown, needed) << text.toStdString();
        if (metrics.horizontalAdvance(text) <= textWidth) {
            EXPECT_EQ(shown, 1) << text.toStdString();
        }
        // Every text must also fit the box's 163 px height without a scroll bar.
        EXPECT_FALSE(main.txtMessages->verticalScrollBar()->isVisible()) << text.toStdString();
    }
    // 3 fixed texts, plus 5 draws times 210 message and cheer pairs, plus 400 locations.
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
        // Equal minimum and maximum sizes fix the size, so the dialogs cannot be resized.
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
        // MakeMsgBox returns a new dialog that the caller owns; the unique_ptr deletes it at the
        // end of each case.
        const std::unique_ptr<QDialog> box(MakeMsgBox(c.text, c.buttons, c.title));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        EXPECT_EQ(box->windowTitle(), c.title);
        const auto labels = box->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1) << "no icon label beside the text";
        const QLabel* text = labels.front();
        EXPECT_EQ(text->text(), c.text);
        EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
        // QRect::right() is x + width − 1, so width − right − 1 is the gap at the right edge. For
        // example, width 300 with the label at x 20, 260 wide, gives right 279 and a gap of 20,
        // equal to the left gap.
        EXPECT_EQ(text->x(), box->width() - text->geometry().right() - 1) << c.text.toStdString();
        EXPECT_LE(text->x(), 24) << "no gutter where an icon would be";
        QStringList defaults;
        for (const QPushButton* button : box->findChildren<QPushButton*>()) {
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            // The '&' mnemonic marker is dropped before comparing. Exactly one button may be the
            // default.
            if (button->isDefault()) defaults << button->text().remove(QLatin1Char('&'));
        }
        EXPECT_EQ(defaults, QStringList{c.defaultButton});
    }

    // MsgBox blocks in its own event loop, so the key press is queued beforehand. A zero-time
    // single shot runs inside that loop once the box is the active modal widget.
    const auto pressWhenShown = [](int key) {
        QTimer::singleShot(0, [key] {
            QTest::keyClick(QApplication::activeModalWidget(), static_cast<Qt::Key>(key));
        });
    };
    // From here MsgBox shows real modal boxes, so the queued keys answer them.
    SetMsgBoxAnswerer(&ModalMsgBoxes());
    pressWhenShown(Qt::Key_Return);
    EXPECT_EQ(MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo),
              MsgBoxAnswer::Yes);
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("Abandon the current game?"), MsgBoxButtons::YesNo),
              MsgBoxAnswer::No);
    // Escape on a box with only OK still answers OK.
    pressWhenShown(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("Game Loaded!")), MsgBoxAnswer::OK);
}

// ---- The message dialog: its two faces, and its buttons answering through the rules --------

class WindowsDialog : public GameTest {
  protected:
    // Every dialog test starts from a new game with the main window shown.
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
        Form<frmMain>().show();
    }
    static frmMessages& Dialog() { return Form<frmMessages>(); }

    // The dialog's face, checked to be one of the two it may have.
    enum class ShownFace { Hidden, Question, Notice };
    static ShownFace CurrentFace()
    {
        frmMessages& d = Dialog();
        // isVisibleTo(&d) reads each button's own visibility even while the dialog is hidden. This
        // lets the face check run in the Hidden state too.
        const bool yes = d.cmdYes->isVisibleTo(&d);
        const bool no = d.cmdNo->isVisibleTo(&d);
        const bool ok = d.cmdOK->isVisibleTo(&d);
        // A mixed set of buttons records a failure, but a face is still returned so the test can
        // report what follows.
        EXPECT_TRUE((yes && no && !ok) || (!yes && !no && ok)) << yes << no << ok;
        if (!d.isVisible()) return ShownFace::Hidden;
        return ok ? ShownFace::Notice : ShownFace::Question;
    }
    static QString Text() { return Dialog().lblMessages->text(); }
};

TEST_F(WindowsDialog, QuestionAndNoticeFacesNeverShowAllButtonsOrNone)
{
    // Before anything is presented, the dialog holds its placeholder text and OK is hidden.
    EXPECT_EQ(Dialog().lblMessages->text(), QStringLiteral("ADSFASDFASDFASDF"));
    EXPECT_FALSE(Dialog().cmdOK->isVisibleTo(&Dialog()));
    ShowQuestion(QStringLiteral("Q"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    ShowNotice(QStringLiteral("N"));
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);
    Dialog().hide();
    ShowQuestion(QStringLiteral("Again"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    EXPECT_EQ(Text(), QStringLiteral("Again"));
    EXPECT_TRUE(Dialog().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Dialog().size(), QSize(638, 272));
}

// Yes, No and OK run the answers of the rules (DialogTest.cpp), and the windows show what they
// changed: the outcome in the dialog, a stat in the main window, the dialog gone.
TEST_F(WindowsDialog, ButtonsAnswerAndTheWindowsShowTheOutcome)
{
    frmMain& main = Form<frmMain>();
    // The stat is set and shown first, so the label change checked later comes from the Yes
    // answer.
    game.statValues[Stats::NostrilFlaring] = QStringLiteral("3");
    main.ShowStats();
    // One before the flask: the check of the prompt below proves that the in-order presentation
    // moves on to FlaskOfCourage.
    game.eventIndex = Events::FlaskOfCourage - 1;
    PresentEvent();
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    EXPECT_EQ(Text(), game.eventTexts[Events::FlaskOfCourage][EventText::Prompt]);

    // The scripted draw decides the Yes outcome: the stat shown as " 57" and sound 139.
    random.script({0.0});
    Dialog().cmdYes->click();
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);
    EXPECT_EQ(Text(), game.eventTexts[Events::FlaskOfCourage][EventText::Yes]);
    EXPECT_EQ(main.lblStatValue[Stats::NostrilFlaring]->text(), QStringLiteral(" 57"));
    EXPECT_EQ(audio.ids, std::vector<int>{139});

    random.script({0.0});
    Dialog().cmdOK->click();
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);

    // The quit hotspot asks its question through the same dialog. No must leave the game running
    // and nothing pending.
    random.script({0.0});
    main.lblQuit->click();
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    Dialog().cmdNo->click();
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    EXPECT_FALSE(game.quitPending);
    EXPECT_EQ(programEnds, 0);
}

// ---- The cheat panel: its layout, opening afresh, and its buttons running the rules ---------

class WindowsCheatPanel : public GameTest {
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
    }
};

TEST_F(WindowsCheatPanel, WindowLayoutAndTabOrder)
{
    frmCheats& panel = Form<frmCheats>();
    panel.show();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("CHEAT"));
    EXPECT_EQ(panel.windowType(), Qt::Window); // standard frame, task-bar entry
    EXPECT_FALSE(panel.windowFlags() & Qt::FramelessWindowHint);
    // With a standard frame, geometry() is the client area, whose top-left (17, 43) sits inside
    // the frame.
    EXPECT_EQ(panel.geometry(), QRect(17, 43, 153, 269)); // the client area
    // No auto-filled background, so the window system's dialog colour shows through.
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
        // Edit boxes and buttons are told apart by qobject_cast. A control that is neither fails
        // the assertion below.
        if (const auto* box = qobject_cast<QLineEdit*>(c.control)) {
            EXPECT_EQ(box->text(), QString::fromLatin1(c.text)) << name;
            EXPECT_EQ(box->font().pixelSize(), 18) << name;
            EXPECT_FALSE(box->font().bold()) << name;
            EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << name;
        } else {
            const auto* button = qobject_cast<QPushButton*>(c.control);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->text(), QString::fromLatin1(c.text)) << name;
            // WA_SetFont unset means the button never got a font of its own and shows the
            // dialog's.
            EXPECT_FALSE(button->testAttribute(Qt::WA_SetFont)) << name; // the dialog font
        }
    }

    std::vector<QWidget*> order;
    QWidget* w = panel.cmdSetLevel;
    // do-while so the starting control is recorded before the walk returns to it. Note the sound
    // row's buttons come before Play, and Next item before Previous.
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

TEST_F(WindowsCheatPanel, CornerHotspotOpensItAndClosingDiscardsIt)
{
    frmMain& main = Form<frmMain>();
    main.show();
    // (10, 20) is inside lblCheat's 33 × 41 area, in its own coordinates.
    QTest::mouseClick(main.lblCheat, Qt::LeftButton, {}, QPoint(10, 20));
    ASSERT_TRUE(FormExists<frmCheats>());
    frmCheats* panel = &Form<frmCheats>();
    EXPECT_TRUE(panel->isVisible());
    // A second click while the panel is open keeps the same instance, not a second panel.
    main.lblCheat_Click(); // again while open: the same panel stays
    EXPECT_EQ(&Form<frmCheats>(), panel);

    panel->txtSetLevel->setText(QStringLiteral("5"));
    panel->txtSoundNumber->setText(QStringLiteral("140"));
    panel->txtItemNumber->setText(QStringLiteral("12"));
    panel->close();
    // The typed values go with the deleted panel. The new one shows its defaults, so nothing
    // survives a close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmCheats>());

    main.lblCheat_Click();
    const frmCheats& fresh = Form<frmCheats>();
    EXPECT_TRUE(fresh.isVisible());
    EXPECT_EQ(fresh.txtSetLevel->text(), QStringLiteral("99"));
    EXPECT_EQ(fresh.txtSoundNumber->text(), QStringLiteral("101"));
    EXPECT_EQ(fresh.txtItemNumber->text(), QStringLiteral("0"));
}

// Each button hands its box's text to its rule (CheatsTest.cpp) and shows the rule's answer in
// the box; what the rule changed shows in the other windows.
TEST_F(WindowsCheatPanel, ButtonsRunTheirRulesAndShowTheirAnswers)
{
    frmCheats& panel = Form<frmCheats>();
    panel.show();

    panel.txtSetLevel->setText(QStringLiteral("5"));
    // 61 draws of 0.5 cover the level-up's stat growth and its sound.
    random.scriptMany(0.5, 61); // the stat growth and the level-up sound
    panel.cmdSetLevel->click();
    EXPECT_EQ(game.level, 5);
    EXPECT_EQ(Form<frmMain>().lblName->text(), QStringLiteral(" 5"));
    EXPECT_TRUE(Form<frmLevelUp>().isVisible());
    EXPECT_EQ(panel.txtSetLevel->text(), QStringLiteral("5"));

    panel.txtSoundNumber->setText(QStringLiteral("120"));
    audio.ids.clear();
    panel.cmdPlaySound->click();
    panel.txtSoundNumber->setText(QStringLiteral("150"));
    // From 150, Next wraps to 101, and Prev from 101 wraps back to 150. Each of the three presses
    // plays the number it leaves in the box.
    panel.cmdNextSound->click();
    EXPECT_EQ(panel.txtSoundNumber->text(), QStringLiteral("101"));
    panel.cmdPrevSound->click();
    EXPECT_EQ(panel.txtSoundNumber->text(), QStringLiteral("150"));
    EXPECT_EQ(audio.ids, (std::vector<int>{120, 101, 150}));

    panel.txtItemNumber->setText(QStringLiteral("7"));
    // Finding item 7 presents event 7. Next and Prev step to 8 and back, so the dialog ends on
    // event 7's prompt.
    panel.cmdFindItem->click();
    EXPECT_EQ(panel.txtItemNumber->text(), QStringLiteral("7"));
    panel.cmdNextItem->click();
    EXPECT_EQ(panel.txtItemNumber->text(), QStringLiteral("8"));
    panel.cmdPrevItem->click();
    EXPECT_EQ(panel.txtItemNumber->text(), QStringLiteral("7"));
    const frmMessages& dialog = Form<frmMessages>();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lblMessages->text(), game.eventTexts[7][EventText::Prompt]);

    // The button leaves the player two clicks short of the level: 1234 − 2 = 1232.
    game.clicksToLevel = 1234;
    panel.cmdTwoClicks4Level->click();
    EXPECT_EQ(game.clickCount, 1232);

    // A refusal leaves the box as it was typed.
    panel.txtItemNumber->setText(QStringLiteral("abc"));
    // Text that is not a number is refused with a message box, and the box keeps "abc".
    panel.cmdNextItem->click();
    EXPECT_EQ(panel.txtItemNumber->text(), QStringLiteral("abc"));
    ASSERT_FALSE(msgBoxes.boxes.empty());
    EXPECT_EQ(msgBoxes.boxes.back().text, QStringLiteral("Invalid item!"));
}

// ---- The main window's "save" and "load" words -------------------------------------------

using WindowsSaveAndLoad = GameInOwnFolderTest;

// The words run the commands (SaveFileTest.cpp); the main window shows what a load restored.
TEST_F(WindowsSaveAndLoad, WordsSaveAndLoadAndTheMainWindowShowsTheLoadedGame)
{
    StartNewGame();
    frmMain& main = Form<frmMain>();
    main.show();
    game.level = 3;
    game.statValues[4] = QStringLiteral("-12");
    // A Yes is queued for the question the command may put before writing.
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    main.lblSave->click();
    ASSERT_EQ(msgBoxes.boxes.back().text, QStringLiteral("Game Saved!"));

    game.level = 9;
    // The record and the labels are changed after saving, so only a real load can bring back level
    // 3 and the saved stats.
    game.statValues.fill(QStringLiteral("1"));
    main.ShowStats();
    msgBoxes.answers = {MsgBoxAnswer::Yes};
    main.lblLoad->click();
    ASSERT_EQ(msgBoxes.boxes.back().text, QStringLiteral("Game Loaded!"));
    EXPECT_EQ(main.lblName->text(), QStringLiteral("3"));
    EXPECT_EQ(main.lblStatValue[4]->text(), QStringLiteral("-12"));
    // Stat 5 was saved as the new game's 0. The "1" put there afterwards must be replaced by the
    // load.
    EXPECT_EQ(main.lblStatValue[5]->text(), QStringLiteral("0"));
    EXPECT_EQ(main.txtMessages->toPlainText(),
              QStringLiteral("All of your valuable stats have been perfectly restored with "
                             "absolute digital accuracy!!!"));
}

} // namespace
} // namespace clickmonger::test
