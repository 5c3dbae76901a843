// The splash screen on the offscreen platform: its layout, its timer ticking the loading
// sequence (LoadingTest.cpp), the orb that cuts it short, and the start-up order before them.
#include "TestSupport.h"

#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/Main.h"
#include "screens/frmMain.h"
#include "screens/frmSplashScreen.h"

#include <QScreen>
#include <QTest>

namespace clickmonger::test {
namespace {

bool MainWindowShown()
{
    return FormExists<frmMain>() && Form<frmMain>().isVisible();
}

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

// A tick puts the stage text of its band on the splash, which stays up until the sequence is
// done (the bands themselves: LoadingTest.cpp).
TEST_F(WindowsSplash, TickShowsTheBandsTextAndKeepsTheSplashUp)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    game.splashProgress = 11;
    random.script({0.66});

    splash.tmrLoad_Timer();

    EXPECT_EQ(game.splashProgress, 11);
    EXPECT_EQ(splash.lblLoadMessage->text(), QStringLiteral("Initializing Ray Tracer..."));
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(MainWindowShown());
}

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

// Closed from outside while it loads (the window manager's close; a window another program
// destroys is closed the same way, Desktop.cpp), the splash brings the main window at once
// instead of loading on unseen.
TEST_F(WindowsSplash, ClosedFromOutsideBringsTheMainWindowAtOnce)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    ASSERT_TRUE(splash.tmrLoad->isActive());
    EXPECT_LT(game.splashProgress, 100);

    EXPECT_TRUE(splash.windowHandle()->close());

    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.tmrLoad->isActive());
    EXPECT_TRUE(MainWindowShown());
    EXPECT_EQ(game.splashProgress, 100);
}

} // namespace
} // namespace clickmonger::test
