// The splash screen on the offscreen platform: its layout, the loading bands, the shortest
// run, the orb that cuts the sequence short, and the start-up order that precedes them.
#include "TestSupport.h"

#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/Main.h"
#include "screens/frmMain.h"
#include "screens/frmSplashScreen.h"

#include <QScreen>
#include <QTest>
#include <map>
#include <queue>

using namespace clickmonger;

namespace {

bool MainWindowShown()
{
    return FormExists<frmMain>() && Form<frmMain>().isVisible();
}

} // namespace

using WindowsSplash = GameTest;

TEST_F(WindowsSplash, WindowAndLayout)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    EXPECT_EQ(splash.size(), QSize(395, 480));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.windowType(), Qt::Tool); // no task-bar entry
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::black));
    const QPoint screenCentre = splash.screen()->availableGeometry().center();
    EXPECT_LE((splash.frameGeometry().center() - screenCentre).manhattanLength(), 1);

    const struct {
        QWidget* control;
        QRect pixels;
        QString text;
        QColor colour;
    } controls[] = {
        {splash.Label3, {64, 128, 257, 33}, "Game of the Year Edition", QColor(224, 224, 224)},
        {splash.lblGold, {296, 88, 57, 25}, "Gold", QColor(255, 255, 0)},
        {splash.Label1, {328, 400, 41, 25}, "v. 1.2.3", QColor(128, 128, 128)},
        {splash.lblLoadMessage, {0, 432, 393, 25}, "Loading...", QColor(192, 0, 0)},
        {splash.Label2,
         {0, 464, 393, 25},
         "Copyright \u00A9 2026 The Clickmonger Team",
         QColor(128, 128, 128)},
    };
    for (const auto& c : controls) {
        const auto* label = qobject_cast<QLabel*>(c.control);
        EXPECT_EQ(label->geometry(), c.pixels) << label->objectName().toStdString();
        EXPECT_EQ(label->text(), c.text) << label->objectName().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour)
            << label->objectName().toStdString();
    }
    EXPECT_EQ(splash.lblSkipLoad->geometry(), QRect(176, 232, 25, 25));
    EXPECT_TRUE(splash.lblSkipLoad->text().isEmpty());
    EXPECT_EQ(splash.Image1->geometry(), QRect(24, 16, 341, 410));
    EXPECT_EQ(splash.Label3->font().pixelSize(), 21);
    EXPECT_EQ(splash.lblGold->font().pixelSize(), 24);
    EXPECT_EQ(splash.lblLoadMessage->font().pixelSize(), 16);
    EXPECT_TRUE(splash.lblLoadMessage->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(splash.Label2->alignment() & Qt::AlignHCenter);
    // The labels lie in front of the picture.
    EXPECT_EQ(splash.childAt(QPoint(188, 244)), splash.lblSkipLoad);
    EXPECT_EQ(splash.childAt(QPoint(100, 140)), splash.Label3);
}

// The load of the window runs when it first comes on screen: a splash that is only built
// neither reseeds nor ticks, so no tick can come before the player sees the first stage.
TEST_F(WindowsSplash, ShowingTheWindowReseedsAndStartsTheTimer)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    EXPECT_FALSE(splash.isVisible()); // creating does not show
    EXPECT_EQ(random.reseeds, 0);
    EXPECT_FALSE(splash.tmrLoad->isActive());

    splash.show();
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_TRUE(splash.tmrLoad->isActive());
    EXPECT_EQ(splash.tmrLoad->interval(), 250);

    splash.hide();
    splash.show();
    EXPECT_EQ(random.reseeds, 1); // the window loads once
}

// Main shows the splash before the defaults are set; NewGame's reset of the progress is what
// the first tick finds, whatever the record held before.
TEST_F(WindowsSplash, FirstTickAfterMainFindsProgressZero)
{
    game.splashProgress = 55;
    random.script({0.0}); // the colour word of the narration table
    Main();
    frmSplashScreen& splash = Form<frmSplashScreen>();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(MainWindowShown());
    EXPECT_TRUE(splash.tmrLoad->isActive());
    EXPECT_EQ(game.level, 1);

    random.script({0.5});
    splash.tmrLoad_Timer();
    EXPECT_EQ(game.splashProgress, 3);
    EXPECT_EQ(splash.lblLoadMessage->text(), QStringLiteral("Loading..."));
}

struct BandCase {
    int progress;
    double r;         // negative: the tick draws nothing
    const char* text; // nullptr: the text stays as it was
    int next;
};

void PrintTo(const BandCase& c, std::ostream* os)
{
    *os << "p=" << c.progress << " r=" << c.r;
}

class WindowsSplashBands : public GameTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(WindowsSplashBands, TickShowsTheBandTextAndAddsTheDraw)
{
    const BandCase& c = GetParam();
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    const QString before = QStringLiteral("(the text before)");
    game.loadMessage = before;
    game.splashProgress = static_cast<int16_t>(c.progress);
    if (c.r >= 0) random.script({c.r});

    splash.tmrLoad_Timer();

    EXPECT_EQ(game.splashProgress, c.next);
    EXPECT_EQ(splash.lblLoadMessage->text(), c.text ? QString::fromLatin1(c.text) : before);
    EXPECT_EQ(random.draws, c.r >= 0 ? 1 : 0);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(MainWindowShown());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsSplashBands,
    ::testing::Values(BandCase{0, 0.0, nullptr, 0}, BandCase{0, 0.999, nullptr, 6},
                      BandCase{10, 0.5, nullptr, 13},
                      BandCase{11, 0.66, "Initializing Ray Tracer...", 11},
                      BandCase{14, 0.67, "Initializing Ray Tracer...", 15},
                      BandCase{15, 0.999, "Calculating Shadow Tables...", 16},
                      BandCase{20, 0.6, "Calculating Shadow Tables...", 20},
                      BandCase{21, 0.999, "Establishing Multiplayer Link...", 23},
                      BandCase{25, 0.34, "Establishing Multiplayer Link...", 26},
                      BandCase{26, 0.67, "Initiating GPS Information Download...", 28},
                      BandCase{32, 0.0, "Initiating GPS Information Download...", 32},
                      BandCase{33, 0.75, "Generating Floating-point Coprocessor...", 36},
                      BandCase{39, 0.5, "Generating Floating-point Coprocessor...", 41},
                      BandCase{40, 0.999, "Fractalizing World Geography...", 42},
                      BandCase{44, 0.4, "Fractalizing World Geography...", 45},
                      BandCase{45, 0.999, "Populating World", 47},
                      BandCase{49, 0.0, "Populating World", 49},
                      BandCase{50, 0.5, "Maximizing Player Impatience Quotient...", 51},
                      BandCase{58, 0.49, "Maximizing Player Impatience Quotient...", 58},
                      BandCase{59, 0.999, "Compiling Monster A.I. Algorithms...", 62},
                      BandCase{76, 0.25, "Compiling Monster A.I. Algorithms...", 77},
                      BandCase{77, 0.8, "Initializing ''Mind-Raper'' Graphics Engine...", 81},
                      BandCase{89, 0.999, "Initializing ''Mind-Raper'' Graphics Engine...", 93},
                      BandCase{90, -1, nullptr, 100}, BandCase{99, -1, nullptr, 100}));

TEST_F(WindowsSplash, TickAtOneHundredEndsWithoutTouchingTheText)
{
    for (int progress : {100, 120}) {
        frmSplashScreen& splash = Form<frmSplashScreen>();
        splash.show();
        splash.lblLoadMessage->setText(QStringLiteral("Populating World"));
        game.splashProgress = static_cast<int16_t>(progress);

        splash.tmrLoad_Timer();

        EXPECT_FALSE(splash.isVisible()) << progress;
        EXPECT_FALSE(splash.tmrLoad->isActive()) << progress;
        EXPECT_TRUE(MainWindowShown()) << progress;
        EXPECT_EQ(splash.lblLoadMessage->text(), QStringLiteral("Populating World")) << progress;
        EXPECT_EQ(game.splashProgress, progress);
        DiscardAllForms();
    }
}

// The quickest run: it jumps over the ray tracer band from 10 to 16 and needs 42 ticks.
TEST_F(WindowsSplash, ShortestRunTakesFortyTwoTicks)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    random.script({0.9, 0.65, 0.9}); // 0 -> 6 -> 10 -> 16
    random.scriptMany(0.9, 5);       // to 21
    random.scriptMany(0.7, 6);       // to 33
    random.scriptMany(0.8, 3);       // to 42
    random.scriptMany(0.7, 4);       // to 50
    random.scriptMany(0.6, 9);       // to 59
    random.scriptMany(0.8, 6);       // to 77
    random.scriptMany(0.9, 4);       // to 93
    std::vector<QString> seen;
    for (int tick = 1; tick <= 41; ++tick) {
        splash.tmrLoad_Timer();
        seen.push_back(splash.lblLoadMessage->text());
    }
    EXPECT_EQ(game.splashProgress, 100);
    EXPECT_TRUE(random.values.empty());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(MainWindowShown());
    EXPECT_EQ(seen[2], QStringLiteral("Loading..."));
    EXPECT_EQ(seen[3], QStringLiteral("Calculating Shadow Tables..."));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), QStringLiteral("Initializing Ray Tracer...")),
              0);

    splash.tmrLoad_Timer(); // the 42nd
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(MainWindowShown());
    EXPECT_EQ(splash.lblLoadMessage->text(),
              QStringLiteral("Initializing ''Mind-Raper'' Graphics Engine..."));
}

// Every outcome of every tick, tried with draws spread over [0, 1) (each step's share of the
// range is wider than 1/7): no run ends sooner, and progress never falls or passes 100.
TEST_F(WindowsSplash, NoRunEndsInFewerTicks)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    std::map<int, int> ticksTo{{0, 0}};
    std::queue<int> open;
    open.push(0);
    while (!open.empty()) {
        const int p = open.front();
        open.pop();
        if (p >= 100) continue;
        for (int i = 0; i <= 20; ++i) {
            random.values.clear();
            random.script({i == 20 ? 0.999 : i * 0.05});
            game.splashProgress = static_cast<int16_t>(p);
            splash.tmrLoad_Timer();
            const int next = game.splashProgress;
            ASSERT_GE(next, p);
            ASSERT_LE(next, 100);
            if (ticksTo.emplace(next, ticksTo[p] + 1).second) open.push(next);
        }
    }
    ASSERT_TRUE(ticksTo.count(100));
    EXPECT_EQ(ticksTo[100] + 1, 42); // and the tick that closes the splash
}

TEST_F(WindowsSplash, OrbEndsTheSequenceOnTheNextTick)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    // The test is the clock: waiting for the window below may take longer than a tick on a
    // busy machine, and every tick must be one the test scripts.
    ASSERT_TRUE(splash.tmrLoad->isActive());
    splash.tmrLoad->stop();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, QPoint(160, 244)); // beside it
    EXPECT_EQ(game.splashProgress, 0);
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, QPoint(188, 244));
    EXPECT_EQ(game.splashProgress, 100);
    EXPECT_TRUE(splash.isVisible());

    splash.tmrLoad_Timer(); // the first tick, within 250 ms of the start
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(MainWindowShown());
    EXPECT_EQ(splash.lblLoadMessage->text(), QStringLiteral("Loading..."));
    EXPECT_EQ(random.draws, 0);
}

TEST_F(WindowsSplash, OrbMidwayKeepsTheStageText)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    game.splashProgress = 37;
    random.script({0.1});
    splash.tmrLoad_Timer();
    splash.lblSkipLoad_Click();
    splash.tmrLoad_Timer();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.lblLoadMessage->text(),
              QStringLiteral("Generating Floating-point Coprocessor..."));
}
