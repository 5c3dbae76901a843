// The splash screen's window: the title picture, the loading sequence's stage, and the main
// window once the sequence is done.
#include "screens/frmSplashScreen.h"

#include "ClickmongerVersion.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/Loading.h"
#include "game/Random.h"
#include "screens/AccessibleRole.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"

namespace clickmonger {

frmSplashScreen::frmSplashScreen()
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    SetUpWindow(this, QString(), {395, 480}, Frame::None, TaskBar::Hidden);
    // A screen reader names the window it comes to; the caption stays empty, as it always was.
    SetAccessibleRole(this, QAccessible::Window);
    setAccessibleName(QStringLiteral("Clickmonger is loading"));
    SetBackground(this, Colours::Black);

    // The picture first, so that every label lies in front of it.
    Image1 =
        MakeImage(this, QStringLiteral("Image1"), {24, 16}, Picture(QStringLiteral("title.jpg")));
    Label3 = MakeLabel(this, QStringLiteral("Label3"), TwipsRect(960, 1920, 3855, 495),
                       QStringLiteral("Game of the Year Edition"),
                       {Colours::LightGrey, GameFont(Face::Arial, 21, true), false, false});
    lblGold = MakeLabel(this, QStringLiteral("lblGold"), TwipsRect(4440, 1320, 855, 375),
                        QStringLiteral("Gold"),
                        {Colours::Yellow, GameFont(Face::Arial, 24, true), false, false});
    Label1 = MakeLabel(this, QStringLiteral("Label1"), TwipsRect(4920, 6000, 615, 375),
                       QStringLiteral("v. " CLICKMONGER_VERSION),
                       {Colours::Grey, QFont(), false, false});
    lblLoadMessage = MakeLabel(
        this, QStringLiteral("lblLoadMessage"), TwipsRect(0, 6480, 5895, 375), game.loadMessage,
        {Colours::DarkRed, GameFont(Face::ArialBlack, 16, false), true, false});
    Label2 = MakeLabel(this, QStringLiteral("Label2"), TwipsRect(0, 6960, 5895, 375),
                       QStringLiteral("Copyright \u00A9 2026 The Clickmonger Team"),
                       {Colours::Grey, QFont(), true, false});
    lblSkipLoad =
        new HotspotButton(this, QStringLiteral("lblSkipLoad"), TwipsRect(2640, 3480, 375, 375),
                          QStringLiteral("Skip loading"));
    lblSkipLoad->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(lblSkipLoad, &QAbstractButton::clicked, this, &frmSplashScreen::lblSkipLoad_Click);

    tmrLoad = new QTimer(this);
    tmrLoad->setObjectName(QStringLiteral("tmrLoad"));
    tmrLoad->setInterval(250);
    connect(tmrLoad, &QTimer::timeout, this, &frmSplashScreen::tmrLoad_Timer);

    CentreOnScreen(this);
}

void frmSplashScreen::showEvent(QShowEvent* event)
{
    // The sequence starts when the player can see it, not when the window is built: a slow
    // first paint costs no ticks, and nothing ticks for a window nobody has shown.
    if (!loaded) {
        loaded = true;
        // The first frame the player sees is the picture, not an empty window.
        PaintBeforeMap(this);
        Form_Load();
    }
    QWidget::showEvent(event);
    // The keyboard comes with it, so Space, Enter and Escape skip at once: a window without a
    // frame or a task bar entry is given the keys by no desktop unless it asks (GNOME and KWin
    // did not). The orb holds them; the mouse sees no trace of it until Tab.
    activateWindow();
    lblSkipLoad->setFocus(Qt::ActiveWindowFocusReason);
}

void frmSplashScreen::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager or destroyed by another program while it loads: the loading
    // would go on unseen for up to half a minute with nothing of the game on screen. The main
    // window comes at once, as after the orb.
    if (tmrLoad->isActive()) {
        SkipLoading();
        tmrLoad_Timer();
    }
    QWidget::closeEvent(event);
}

void frmSplashScreen::Form_Load()
{
    Randomize();
    tmrLoad->start();
}

void frmSplashScreen::lblSkipLoad_Click()
{
    SkipLoading();
}

void frmSplashScreen::tmrLoad_Timer()
{
    if (LoadingDone()) {
        // The message line keeps the last stage it showed. The main window is mapped before
        // the splash goes, so the splash stays on screen under it until its first paint,
        // instead of a frame of bare desktop between the two.
        Form<frmMain>().show();
        hide();
        tmrLoad->stop();
        SayWhatBecameOfTheKeptHero();
        return;
    }
    AdvanceLoading();
    lblLoadMessage->setText(game.loadMessage);
}

} // namespace clickmonger
