// The splash screen's window and its loading sequence: invented stages named by bands of
// progress, random steps, and the main window at 100.
#include "screens/frmSplashScreen.h"

#include "ClickmongerVersion.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"

#include <cmath>

namespace {

// One band of the sequence: its stage text and the size of its random step.
struct LoadBand {
    int first;
    int last;
    const char* text; // nullptr keeps the text on screen
    double draw;      // the step is floor(r * draw)
};

// Nothing is really loaded; the texts are there to keep the player amused.
constexpr LoadBand LoadBands[] = {
    {0, 10, nullptr, 7},
    {11, 14, "Initializing Ray Tracer...", 1.5},
    {15, 20, "Calculating Shadow Tables...", 1.5},
    {21, 25, "Establishing Multiplayer Link...", 3},
    {26, 32, "Initiating GPS Information Download...", 3},
    {33, 39, "Generating Floating-point Coprocessor...", 4},
    {40, 44, "Fractalizing World Geography...", 3},
    {45, 49, "Populating World", 3},
    {50, 58, "Maximizing Player Impatience Quotient...", 2},
    {59, 76, "Compiling Monster A.I. Algorithms...", 4},
    {77, 89, "Initializing ''Mind-Raper'' Graphics Engine...", 5},
};

} // namespace

frmSplashScreen::frmSplashScreen()
{
    setObjectName(QStringLiteral("frmSplashScreen"));
    SetUpWindow(this, QString(), {395, 480}, Frame::None, TaskBar::Hidden);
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
    lblLoadMessage =
        MakeLabel(this, QStringLiteral("lblLoadMessage"), TwipsRect(0, 6480, 5895, 375),
                  QStringLiteral("Loading..."),
                  {Colours::DarkRed, GameFont(Face::ArialBlack, 16, false), true, false});
    Label2 = MakeLabel(this, QStringLiteral("Label2"), TwipsRect(0, 6960, 5895, 375),
                       QStringLiteral("Copyright \u00A9 2026 The Clickmonger Team"),
                       {Colours::Grey, QFont(), true, false});
    lblSkipLoad =
        new HotspotButton(this, QStringLiteral("lblSkipLoad"), TwipsRect(2640, 3480, 375, 375),
                          QStringLiteral("Skip loading"));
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
}

void frmSplashScreen::Form_Load()
{
    Randomize();
    tmrLoad->start();
}

void frmSplashScreen::lblSkipLoad_Click()
{
    game.splashProgress = 100;
}

void frmSplashScreen::tmrLoad_Timer()
{
    const int p = game.splashProgress;
    if (p >= 100) {
        // The message line keeps the last stage it showed. The main window is mapped before
        // the splash goes, so the splash stays on screen under it until its first paint,
        // instead of a frame of bare desktop between the two.
        Form<frmMain>().show();
        hide();
        tmrLoad->stop();
        return;
    }
    if (p >= 90) {
        // No step reaches 100 by itself: the last stretch is one jump.
        game.splashProgress = 100;
        return;
    }
    for (const LoadBand& band : LoadBands) {
        if (p < band.first || p > band.last) continue;
        if (band.text) lblLoadMessage->setText(QString::fromLatin1(band.text));
        game.splashProgress = static_cast<int16_t>(p + std::floor(Rnd() * band.draw));
        return;
    }
}
