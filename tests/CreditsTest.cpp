// The level-up dialog's OK and the credits window on the offscreen platform: the interludes
// of levels 100 and 200, the flips of the death, and the question that ends each of them.
#include "TestSupport.h"

#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QEvent>
#include <QScreen>

namespace clickmonger::test {
namespace {

// Each test starts a new game and shows the main window first, so that the tests can check that
// the credits window hides it and that Timer1 brings it back.
class WindowsCredits : public GameTest {
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
        Form<frmMain>().show();
    }

    // The player acknowledges the level-up dialog at `level`.
    void AcknowledgeLevel(int level)
    {
        // The level is set before the dialog is shown because the OK handler reads it to choose
        // among the interlude, the death and a random sound.
        game.level = static_cast<int16_t>(level);
        frmLevelUp& dialog = Form<frmLevelUp>();
        dialog.show();
        // click() runs the OK handler at once, so every effect can be checked on the next line
        // without running an event loop.
        dialog.cmdOK->click();
    }

    // isVisibleTo judges each picture against the credits window itself, so the shape can be
    // checked whether or not the window is on screen.
    static void ExpectLandscape(const frmCredits& credits)
    {
        EXPECT_EQ(credits.size(), QSize(630, 457));
        EXPECT_TRUE(credits.Image1->isVisibleTo(&credits));
        EXPECT_FALSE(credits.Image2->isVisibleTo(&credits));
    }

    static void ExpectPortrait(const frmCredits& credits)
    {
        EXPECT_EQ(credits.size(), QSize(446, 599));
        EXPECT_FALSE(credits.Image1->isVisibleTo(&credits));
        EXPECT_TRUE(credits.Image2->isVisibleTo(&credits));
    }
};

TEST_F(WindowsCredits, LevelOneHundredShowsTheLandscapeInterlude)
{
    AcknowledgeLevel(100);
    const frmCredits& credits = Form<frmCredits>();
    EXPECT_EQ(audio.ids, std::vector<int>{146}); // the fanfare and no random sound
    EXPECT_FALSE(Form<frmLevelUp>().isVisible());
    EXPECT_FALSE(Form<frmMain>().isVisible());
    EXPECT_TRUE(credits.isVisible());
    ExpectLandscape(credits);
    // Image1 is 640 wide in a 630-wide window, so it hangs 8 pixels past the left edge and 2 past
    // the right (640 - 630 - 8 = 2).
    EXPECT_EQ(credits.Image1->geometry(), QRect(-8, 0, 640, 457));
    EXPECT_EQ(credits.Image2->geometry(), QRect(0, 0, 446, 599));
    EXPECT_TRUE(credits.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(credits.palette().color(QPalette::Window), QColor(Qt::white));
    const QPoint screenCentre = credits.screen()->availableGeometry().center();
    // A tolerance of one pixel allows for rounding, since an odd height such as 457 has no exact
    // middle pixel.
    EXPECT_LE((credits.frameGeometry().center() - screenCentre).manhattanLength(), 1);
    EXPECT_TRUE(credits.Timer1->isActive());
    EXPECT_EQ(credits.Timer1->interval(), 7000);
    EXPECT_FALSE(credits.tmrFinal->isActive());
    EXPECT_FALSE(FormExists<frmMessages>()); // the question waits for Timer1
}

TEST_F(WindowsCredits, LevelTwoHundredShowsThePortraitFromTheSameCorner)
{
    AcknowledgeLevel(100);
    frmCredits& credits = Form<frmCredits>();
    // The top-left corner is recorded so that it can be compared after the window changes to
    // portrait; the window is resized from that corner, not centred again.
    const QPoint corner = credits.pos();
    // Calling the handler directly ends the interlude without waiting 7 s, and the same credits
    // form is reused for level 200.
    credits.Timer1_Timer();

    AcknowledgeLevel(200);
    EXPECT_TRUE(credits.isVisible());
    EXPECT_FALSE(Form<frmMain>().isVisible());
    ExpectPortrait(credits);
    EXPECT_EQ(credits.pos(), corner);
    EXPECT_TRUE(credits.Timer1->isActive());
    EXPECT_FALSE(credits.tmrFinal->isActive());
}

// After a level-200 interlude the death starts from the portrait, so it flips to landscape
// first; the corner stays put through every flip.
TEST_F(WindowsCredits, DeathFlipsFromTheLastShape)
{
    AcknowledgeLevel(200);
    frmCredits& credits = Form<frmCredits>();
    const QPoint corner = credits.pos();
    credits.Timer1_Timer();
    // Clearing the log leaves only the sounds played at level 201 for the next check.
    audio.ids.clear();

    // Level 201 is the death: both timers run, and tmrFinal flips the shape every 500 ms until
    // Timer1 ends it.
    AcknowledgeLevel(201);
    EXPECT_EQ(audio.ids, std::vector<int>{146});
    EXPECT_FALSE(Form<frmMain>().isVisible());
    EXPECT_FALSE(Form<frmLevelUp>().isVisible());
    EXPECT_TRUE(credits.isVisible());
    ExpectPortrait(credits);
    EXPECT_TRUE(credits.Timer1->isActive());
    EXPECT_EQ(credits.Timer1->interval(), 7000);
    EXPECT_TRUE(credits.tmrFinal->isActive());
    EXPECT_EQ(credits.tmrFinal->interval(), 500);

    // Each call flips the shape once; after two calls it is back to the shape it started from, and
    // the corner has not moved.
    credits.tmrFinal_Timer();
    EXPECT_TRUE(credits.isVisible());
    ExpectLandscape(credits);
    EXPECT_EQ(credits.pos(), corner);
    credits.tmrFinal_Timer();
    ExpectPortrait(credits);
    EXPECT_EQ(credits.pos(), corner);

    // Timer1 ends the death by hiding the window, stopping the flips and asking the death
    // question.
    credits.Timer1_Timer();
    EXPECT_FALSE(credits.isVisible());
    EXPECT_FALSE(credits.tmrFinal->isActive());
    EXPECT_EQ(Form<frmMessages>().lblMessages->text(),
              QStringLiteral("You are dead! Continue your adventure?"));
}

// Notes whether the interlude is still on screen when the main window is shown.
class MainWindowShow : public QObject {
  public:
    // The interlude is held only to be read; it is not owned, so it must outlive every Show event
    // that the filter sees.
    explicit MainWindowShow(const QWidget* interlude) : interlude(interlude) {}
    bool interludeShown = false;
    int shows = 0;

  protected:
    // Counts each Show event of the watched window and records whether the interlude was visible
    // at that moment.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++shows;
            interludeShown = interlude->isVisible();
        }
        // Returning false lets the Show event go on to the main window unchanged.
        return false;
    }

  private:
    const QWidget* interlude;
};

// A compositor that places every window itself (GNOME's) puts a main window that comes back
// beside a picture still on screen, not where it was.
TEST_F(WindowsCredits, TheInterludeGoesBeforeTheMainWindowComesBack)
{
    AcknowledgeLevel(100);
    frmCredits& credits = Form<frmCredits>();
    MainWindowShow show(&credits);
    // The filter sits on the main window, so it sees only that window's Show events.
    Form<frmMain>().installEventFilter(&show);

    credits.Timer1_Timer();

    // Exactly one Show with the interlude already hidden means the credits window was hidden
    // before the main window came back.
    EXPECT_EQ(show.shows, 1);
    EXPECT_FALSE(show.interludeShown);
    EXPECT_TRUE(Form<frmMain>().isVisible());
}

TEST_F(WindowsCredits, DeathInARunWithoutInterludeStartsFromTheDesign)
{
    // With no interlude before it, the death starts from the landscape shape of the design.
    AcknowledgeLevel(201);
    frmCredits& credits = Form<frmCredits>();
    ExpectLandscape(credits);
    credits.tmrFinal_Timer();
    ExpectPortrait(credits);
}

struct QuestionCase {
    int level;
    const char* question; // nullptr: none is asked
};

// GoogleTest uses this to name each case by its level in failure output, instead of printing the
// struct's raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class WindowsCreditsQuestion : public WindowsCredits,
                               public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(WindowsCreditsQuestion, Timer1BringsTheMainWindowBackAndAsks)
{
    const QuestionCase& c = GetParam();
    // Level 201 is acknowledged first to get both timers running; the level is then overwritten,
    // so the question depends on the level at the moment Timer1 fires.
    AcknowledgeLevel(201); // both timers running, main window hidden
    game.level = static_cast<int16_t>(c.level);
    // These flags are set to values that Timer1 must leave as they are.
    game.milestonePending = true;
    game.modeChangePending = false;
    frmCredits& credits = Form<frmCredits>();

    credits.Timer1_Timer();

    EXPECT_TRUE(Form<frmMain>().isVisible());
    EXPECT_FALSE(credits.isVisible());
    EXPECT_FALSE(credits.Timer1->isActive());
    EXPECT_FALSE(credits.tmrFinal->isActive());
    EXPECT_TRUE(game.milestonePending); // the flags are LevelUp's business, not this window's
    EXPECT_FALSE(game.modeChangePending);
    // Levels 101 and 99 ask nothing; the check passes both when no message form was ever made and
    // when one exists but is hidden.
    if (!c.question) {
        EXPECT_FALSE(FormExists<frmMessages>() && Form<frmMessages>().isVisible());
        return;
    }
    const frmMessages& dialog = Form<frmMessages>();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lblMessages->text(), QString::fromLatin1(c.question));
    // A question shows Yes and No and hides OK.
    EXPECT_TRUE(dialog.cmdYes->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.cmdNo->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.cmdOK->isVisibleTo(&dialog));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsCreditsQuestion,
    ::testing::Values(QuestionCase{100, "You have reached NIGHTMARE mode, where nightmarish "
                                        "challenges await! Continue your adventure?"},
                      QuestionCase{200, "You have reached IMPOSSIBLE mode, where impossible "
                                        "challenges await! Continue your adventure?"},
                      QuestionCase{201, "You are dead! Continue your adventure?"},
                      QuestionCase{101, nullptr}, QuestionCase{99, nullptr}));

struct OrdinaryCase {
    int level;
    bool asksItsEvent;
};

void PrintTo(const OrdinaryCase& c, std::ostream* os)
{
    *os << "level " << c.level;
}

class WindowsLevelUpOk : public WindowsCredits,
                         public ::testing::WithParamInterface<OrdinaryCase> {};

// Any other level plays one random sound and closes the dialog; level 40 first asks its event.
TEST_P(WindowsLevelUpOk, PlaysARandomSoundAndCloses)
{
    const OrdinaryCase& c = GetParam();
    // These values must survive an ordinary level-up; only level 40 replaces them when it asks its
    // event, which also clears quitPending.
    game.quitPending = true;
    game.eventIndex = 5;
    random.script({0.5}); // clip 101 + floor(0.5 * 39) = 120

    AcknowledgeLevel(c.level);

    EXPECT_EQ(audio.ids, std::vector<int>{120});
    EXPECT_FALSE(Form<frmLevelUp>().isVisible());
    EXPECT_TRUE(Form<frmMain>().isVisible());
    // No credits form is made on the ordinary path.
    EXPECT_FALSE(FormExists<frmCredits>());
    EXPECT_EQ(game.quitPending, !c.asksItsEvent);
    EXPECT_EQ(game.eventIndex, c.asksItsEvent ? Events::AtLevel40 : 5);
    if (!c.asksItsEvent) {
        EXPECT_FALSE(FormExists<frmMessages>());
        return;
    }
    const frmMessages& dialog = Form<frmMessages>();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.lblMessages->text(), game.eventTexts[Events::AtLevel40][0]);
    EXPECT_TRUE(dialog.cmdYes->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.cmdOK->isVisibleTo(&dialog));
}

// Level 40 is tested beside its neighbour 41, and 199 sits just below the level-200 interlude.
INSTANTIATE_TEST_SUITE_P(Windows, WindowsLevelUpOk,
                         ::testing::Values(OrdinaryCase{2, false}, OrdinaryCase{40, true},
                                           OrdinaryCase{41, false}, OrdinaryCase{199, false}));

} // namespace
} // namespace clickmonger::test
