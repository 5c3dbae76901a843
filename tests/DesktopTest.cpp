// What a desktop does to the windows beyond the game's own controls, on the offscreen
// platform: closes from the window manager, windows destroyed by another program, a main
// window minimised before a milestone, and the last window on screen going away.
#include "TestSupport.h"

#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/dialog/MessageDialog.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/ModalMsgBoxes.h"
#include "screens/ScreenModel.h"
#include "screens/frmCheats.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace clickmonger::test {
namespace {

const QString Nightmare = QStringLiteral(
    "You have reached NIGHTMARE mode, where nightmarish challenges await! Continue your "
    "adventure?");

bool Shown(QWidget& window)
{
    return window.isVisible() && !window.isMinimized();
}

bool AskingYesOrNo(const frmMessages& dialog, const QString& text)
{
    return dialog.isVisible() && dialog.lblMessages->text() == text &&
           dialog.cmdYes->isVisibleTo(&dialog) && dialog.cmdNo->isVisibleTo(&dialog) &&
           !dialog.cmdOK->isVisibleTo(&dialog);
}

// Runs the application's event loop until `action` has run and the loop has had a while to
// act on it: the result is 0 when something quit the application, 42 when nothing did.
int ExitCodeAfter(const std::function<void()>& action)
{
    QTimer::singleShot(0, action);
    // A timer of this call's own, so that none is left over for a later event loop.
    QTimer nothingQuit;
    nothingQuit.setSingleShot(true);
    QObject::connect(&nothingQuit, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    nothingQuit.start(300);
    return QApplication::exec();
}

// Level 100 reached and acknowledged: the interlude is on screen, the main window hidden.
void StartTheFirstInterlude()
{
    game.level = 100;
    game.difficulty = QStringLiteral("Nightmare");
    game.milestonePending = true;
    game.modeChangePending = true;
    Form<frmLevelUp>().show();
    Form<frmLevelUp>().cmdOK->click();
    ASSERT_TRUE(Form<frmCredits>().isVisible());
    ASSERT_FALSE(Form<frmMain>().isVisible());
}

// What the window manager does for the player's Iconify: the window stays visible to Qt, as a
// minimised window.
QWidget* MinimisedByThePlayer(QWidget* window)
{
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(window->isVisible() && window->isMinimized()) << window->objectName().toStdString();
    return window;
}

class WindowsDesktop : public GameTest {
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
        random.fallback = 0.0; // the sounds' draws do not matter here
        WatchTheDesktop();     // as the game's start-up does
        Form<frmMain>().show();
    }

    // Yes, then OK on the level-100 question: play goes on.
    void ContinueAtOneHundred()
    {
        frmMessages& dialog = Form<frmMessages>();
        dialog.cmdYes->click();
        EXPECT_EQ(dialog.lblMessages->text(),
                  QStringLiteral("Your stats will be the stuff of legend!!!"));
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(programEnds, 0);
    }
};

TEST_F(WindowsDesktop, WindowManagerCloseLeavesTheQuestionToItsButtons)
{
    StartTheFirstInterlude();
    Form<frmCredits>().Timer1_Timer();
    frmMessages& dialog = Form<frmMessages>();
    ASSERT_TRUE(AskingYesOrNo(dialog, Nightmare));

    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(AskingYesOrNo(dialog, Nightmare));
    EXPECT_TRUE(game.milestonePending);
    ContinueAtOneHundred();
}

TEST_F(WindowsDesktop, WindowManagerCloseLeavesTheLevelUpToItsOk)
{
    game.level = 100;
    frmLevelUp& levelUp = Form<frmLevelUp>();
    levelUp.show();

    EXPECT_FALSE(levelUp.close());
    EXPECT_TRUE(levelUp.isVisible());
    levelUp.cmdOK->click(); // the milestone still starts from its OK
    EXPECT_TRUE(Form<frmCredits>().isVisible());
}

TEST_F(WindowsDesktop, ClosingTheInterludeEarlyEndsItAsItsTimerWould)
{
    StartTheFirstInterlude();
    frmCredits& credits = Form<frmCredits>();

    EXPECT_TRUE(credits.close());

    EXPECT_FALSE(credits.isVisible());
    EXPECT_FALSE(credits.Timer1->isActive());
    EXPECT_TRUE(Shown(Form<frmMain>()));
    EXPECT_TRUE(AskingYesOrNo(Form<frmMessages>(), Nightmare));
    ContinueAtOneHundred();
}

TEST_F(WindowsDesktop, InterludeBringsBackAMainWindowMinimisedBeforeIt)
{
    frmMain& main = Form<frmMain>();
    main.setWindowState(Qt::WindowMinimized);
    StartTheFirstInterlude();

    Form<frmCredits>().Timer1_Timer();

    EXPECT_TRUE(Shown(main));
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(AskingYesOrNo(Form<frmMessages>(), Nightmare));
}

// The main window is hidden and the interlude is a tool window: closing the cheat panel
// leaves no ordinary window on screen, which by Qt's default rule ends the program.
TEST_F(WindowsDesktop, ClosingTheCheatPanelDuringTheInterludeKeepsTheGame)
{
    Form<frmCheats>().show();
    StartTheFirstInterlude();

    EXPECT_EQ(ExitCodeAfter([] { Form<frmCheats>().close(); }), 42);
    EXPECT_FALSE(FormExists<frmCheats>());
    EXPECT_TRUE(Form<frmCredits>().isVisible());
}

TEST_F(WindowsDesktop, ClosingTheInterludeAloneKeepsTheGame)
{
    StartTheFirstInterlude();
    EXPECT_EQ(ExitCodeAfter([] { Form<frmCredits>().close(); }), 42);
    EXPECT_TRUE(Shown(Form<frmMain>()));
    EXPECT_TRUE(AskingYesOrNo(Form<frmMessages>(), Nightmare));
}

// A destroyed dialog on screen comes back in a new native window with its question and its
// buttons: the flags it set still have a question to be answered.
TEST_F(WindowsDesktop, DestroyedQuestionComesBackAndIsAnswered)
{
    StartTheFirstInterlude();
    Form<frmCredits>().Timer1_Timer();
    frmMessages& dialog = Form<frmMessages>();
    const WId dead = dialog.winId();

    WindowDestroyedFromOutside(&dialog);

    EXPECT_TRUE(AskingYesOrNo(dialog, Nightmare));
    EXPECT_NE(dialog.internalWinId(), dead);
    ContinueAtOneHundred();
}

TEST_F(WindowsDesktop, DestroyedLevelUpComesBackWithItsAnnouncement)
{
    frmLevelUp& levelUp = Form<frmLevelUp>();
    levelUp.lblMessages->setText(QStringLiteral("Wow!"));
    levelUp.show();
    const WId dead = levelUp.winId();

    WindowDestroyedFromOutside(&levelUp);

    EXPECT_TRUE(levelUp.isVisible());
    EXPECT_NE(levelUp.internalWinId(), dead);
    EXPECT_EQ(levelUp.lblMessages->text(), QStringLiteral("Wow!"));
}

// A hidden dialog whose window was destroyed stays hidden, and the next question shows it:
// Qt does not go on thinking it on screen.
TEST_F(WindowsDesktop, DestroyedHiddenDialogShowsTheNextQuestion)
{
    frmMessages& dialog = Form<frmMessages>();
    ShowQuestion(QStringLiteral("First?"));
    dialog.hide();
    const WId dead = dialog.winId();

    WindowDestroyedFromOutside(&dialog);
    EXPECT_FALSE(dialog.isVisible());

    ShowQuestion(QStringLiteral("Second?"));
    EXPECT_TRUE(AskingYesOrNo(dialog, QStringLiteral("Second?")));
    EXPECT_NE(dialog.internalWinId(), dead);
}

TEST_F(WindowsDesktop, DestroyedInterludeEndsAsItsTimerWould)
{
    StartTheFirstInterlude();
    frmCredits& credits = Form<frmCredits>();

    WindowDestroyedFromOutside(&credits);

    EXPECT_FALSE(credits.isVisible());
    EXPECT_TRUE(Shown(Form<frmMain>()));
    EXPECT_TRUE(AskingYesOrNo(Form<frmMessages>(), Nightmare));
}

TEST_F(WindowsDesktop, DestroyedCheatPanelIsDiscarded)
{
    Form<frmCheats>().show();
    WindowDestroyedFromOutside(&Form<frmCheats>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmCheats>());
    EXPECT_TRUE(Shown(Form<frmMain>()));
}

TEST_F(WindowsDesktop, DestroyedMainWindowEndsTheProgramAsItsCloseDoes)
{
    ShowQuestion(QStringLiteral("Will you pick it up?"));
    EXPECT_EQ(ExitCodeAfter([] { WindowDestroyedFromOutside(&Form<frmMain>()); }), 0);
    EXPECT_TRUE(ExistingForms().empty());
}

// A modal box whose window is destroyed is answered as its window manager close would
// answer it, instead of blocking every window behind an invisible box.
TEST_F(WindowsDesktop, DestroyedMessageBoxIsAnsweredNo)
{
    QMessageBox box(QMessageBox::NoIcon, AppTitle, QStringLiteral("Abandon the current game?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.open();
    WindowDestroyedFromOutside(&box);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QMessageBox::No);
}

// What a Wayland compositor cannot be asked (CTest runs this suite also on a headless Weston):
// the dialogs tell it their owner, and a question for a minimised dialog comes back as a new
// window that the compositor draws.
class WindowsOnWayland : public WindowsDesktop {
  protected:
    void SetUp() override
    {
        if (!OnWayland()) GTEST_SKIP() << "the game places its windows itself here";
        WindowsDesktop::SetUp();
    }
};

TEST_F(WindowsOnWayland, DialogsAreTransientForTheMainWindow)
{
    QWindow* main = Form<frmMain>().windowHandle();
    ShowQuestion(QStringLiteral("Will you pick it up?"));
    EXPECT_EQ(Form<frmMessages>().windowHandle()->transientParent(), main);
    Form<frmLevelUp>().show();
    EXPECT_EQ(Form<frmLevelUp>().windowHandle()->transientParent(), main);
}

TEST_F(WindowsOnWayland, QuestionForAMinimisedDialogComesBackDrawn)
{
    frmMessages& dialog = Form<frmMessages>();
    ShowQuestion(QStringLiteral("First?"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.showMinimized();

    ShowQuestion(QStringLiteral("Second?"));

    EXPECT_TRUE(AskingYesOrNo(dialog, QStringLiteral("Second?")));
    EXPECT_FALSE(dialog.isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
}

// A window the game waits on, minimised by the player at its worst moment, and what comes next:
// then the window the game needs is back in front, not minimised.
struct MinimisedWindow : NamedCase {
    std::function<QWidget*()> minimised; // puts the window on screen and minimises it
    std::function<void()> next;          // what the player, or the game by itself, does next
    std::function<QWidget*()> needed;    // the window the game then waits on
    std::function<void()> check = [] {}; // what it shows then
};

frmMessages& Dialog()
{
    return Form<frmMessages>();
}

QString Prompt(int event)
{
    return game.eventTexts[event][EventText::Prompt];
}

// A message box as the game shows one: modal, blocking every other window of the game.
std::unique_ptr<QDialog> box;

QWidget* OpenBox()
{
    box.reset(
        MakeMsgBox(QStringLiteral("Create a new save game?"), MsgBoxButtons::YesNo, AppTitle));
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    return box.get();
}

std::vector<MinimisedWindow> MinimisedWindows()
{
    const auto question = [] {
        PresentEvent();
        return MinimisedByThePlayer(&Dialog());
    };
    const auto notice = [] {
        PresentFirstBoss(); // its OK grants a level
        Dialog().cmdYes->click();
        return MinimisedByThePlayer(&Dialog());
    };
    const auto dialog = []() -> QWidget* { return &Dialog(); };
    const auto levelUp = []() -> QWidget* { return &Form<frmLevelUp>(); };
    const auto levelOneHundred = [] {
        game.level = 99;
        LevelUp();
        return MinimisedByThePlayer(&Form<frmLevelUp>());
    };
    return {
        {"QuestionThenQuit", question, [] { Form<frmMain>().lblQuit->click(); }, dialog,
         [] { EXPECT_TRUE(AskingYesOrNo(Dialog(), QStringLiteral("Are you sure about this?"))); }},
        {"QuestionThenTheNextEncounter", question, PresentEvent, dialog,
         [] { EXPECT_TRUE(AskingYesOrNo(Dialog(), Prompt(1))); }},
        {"QuestionThenTheInterludesEnd", question,
         [] {
             StartTheFirstInterlude();
             Form<frmCredits>().Timer1_Timer();
         },
         dialog, [] { EXPECT_TRUE(AskingYesOrNo(Dialog(), Nightmare)); }},
        // A screen reader presses the buttons of a minimised window as well.
        {"QuestionAnsweredThroughAScreenReader", question, [] { Dialog().cmdYes->click(); }, dialog,
         [] { EXPECT_TRUE(Dialog().cmdOK->isVisibleTo(&Dialog())); }},
        {"NoticeThenTheNextBoss", notice, PresentSecondBoss, dialog,
         [] { EXPECT_TRUE(AskingYesOrNo(Dialog(), Prompt(Events::SecondBoss))); }},
        {"NoticeWhenThePlayerTurnsToTheGame", notice, BringDialogsToFront, dialog,
         [] {
             const int level = game.level;
             Dialog().cmdOK->click();
             EXPECT_EQ(game.level, level + 1) << "the boss's reward";
         }},
        // Where no keyboard focus tells of it (a compositor's seat, a screen reader's press), the
        // main window's own controls do.
        {"NoticeWhenThePlayerAsksForHelp", notice, [] { Form<frmMain>().lblHelp->click(); },
         dialog},
        {"LevelUpThenTheNextLevel", levelOneHundred, LevelUp, levelUp},
        {"LevelUpWhenThePlayerClicksTheBigButton", levelOneHundred,
         [] { Form<frmMain>().cmdFight->click(); }, levelUp,
         [] {
             Form<frmLevelUp>().cmdOK->click();
             EXPECT_TRUE(Form<frmCredits>().isVisible()) << "the milestone's interlude";
         }},
        {"LevelUpWhenThePlayerAsksForHelp", levelOneHundred,
         [] { Form<frmMain>().lblHelp->click(); }, levelUp},
        {"LevelUpWhenThePlayerTurnsToTheGame", levelOneHundred, BringDialogsToFront, levelUp,
         [] {
             Form<frmLevelUp>().cmdOK->click();
             EXPECT_TRUE(Form<frmCredits>().isVisible()) << "the milestone's interlude";
         }},
        {"InterludeThenTheNextInterlude",
         [] {
             StartTheFirstInterlude();
             return MinimisedByThePlayer(&Form<frmCredits>());
         },
         [] {
             Form<frmCredits>().Timer1_Timer();
             Windows().StartInterlude(Interlude::Portrait);
         },
         []() -> QWidget* { return &Form<frmCredits>(); }},
        {"CheatPanelThenItsCorner",
         [] {
             Form<frmMain>().lblCheat_Click();
             return MinimisedByThePlayer(&Form<frmCheats>());
         },
         [] { Form<frmMain>().lblCheat_Click(); }, []() -> QWidget* { return &Form<frmCheats>(); }},
        {"MessageBoxWhenThePlayerTurnsToTheGame", [] { return MinimisedByThePlayer(OpenBox()); },
         BringDialogsToFront, []() -> QWidget* { return box.get(); }},
    };
}

class WindowsMinimised : public WindowsDesktop,
                         public ::testing::WithParamInterface<MinimisedWindow> {
  protected:
    void TearDown() override
    {
        box.reset();
        WindowsDesktop::TearDown();
    }
};

TEST_P(WindowsMinimised, ComesBackInFrontWhenTheGameNeedsIt)
{
    GetParam().minimised();
    GetParam().next();
    QWidget* needed = GetParam().needed();
    EXPECT_TRUE(Shown(*needed)) << needed->objectName().toStdString();
    EXPECT_FALSE(needed->windowState() & Qt::WindowMinimized);
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsMinimised, ::testing::ValuesIn(MinimisedWindows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The main window and the cheat panel have a task-bar entry that brings them back when the player
// wants them; a window the game has hidden stays hidden.
TEST_F(WindowsDesktop, TurningToTheGameLeavesTheOtherWindowsAsTheyAre)
{
    Form<frmMain>().lblCheat_Click();
    MinimisedByThePlayer(&Form<frmMain>());
    MinimisedByThePlayer(&Form<frmCheats>());
    LevelUp();
    MinimisedByThePlayer(&Form<frmLevelUp>())->hide();

    BringDialogsToFront();

    EXPECT_TRUE(Form<frmMain>().isMinimized());
    EXPECT_TRUE(Form<frmCheats>().isMinimized());
    EXPECT_FALSE(Form<frmLevelUp>().isVisible());
}

} // namespace
} // namespace clickmonger::test
