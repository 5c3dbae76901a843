// The credits window: seven seconds of a picture, then the main window and the question.
#include "screens/frmCredits.h"

#include "game/Milestones.h"
#include "screens/AccessibleRole.h"
#include "screens/Forms.h"
#include "screens/ScreenModel.h"
#include "screens/frmMain.h"

#include <QCloseEvent>

namespace clickmonger {

frmCredits::frmCredits()
{
    setObjectName(QStringLiteral("frmCredits"));
    // "Form1": the caption the window was first drawn with; frameless, no player reads it.
    SetUpWindow(this, QStringLiteral("Form1"), {630, 457}, Frame::None, TaskBar::Hidden);
    // What a screen reader says of it, when the window manager gives it the keys.
    SetAccessibleRole(this, QAccessible::Window);
    setAccessibleName(QStringLiteral("Clickmonger interlude"));
    SetBackground(this, Colours::White);
    Image1 = MakeImage(this, QStringLiteral("Image1"), {Twips(-120), 0},
                       Picture(QStringLiteral("triumph.jpg")));
    Image2 =
        MakeImage(this, QStringLiteral("Image2"), {0, 0}, Picture(QStringLiteral("portrait.jpg")));
    Image2->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(7000);
    tmrFinal = new QTimer(this);
    tmrFinal->setObjectName(QStringLiteral("tmrFinal"));
    tmrFinal->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmCredits::Timer1_Timer);
    connect(tmrFinal, &QTimer::timeout, this, &frmCredits::tmrFinal_Timer);
    // Neither timer runs before an interlude starts them (GameWindows.cpp): a credits window
    // nobody has shown has nothing to end.

    CentreOnScreen(this);
}

void frmCredits::SetShape(Shape shape)
{
    // Resizing keeps the top-left corner where it is.
    const bool landscape = shape == Shape::Landscape;
    setFixedSize(landscape ? QSize(630, 457) : QSize(446, 599));
    Image1->setVisible(landscape);
    Image2->setVisible(!landscape);
}

void frmCredits::closeEvent(QCloseEvent* event)
{
    // An interlude closed early ends as its seven seconds would have.
    if (isVisible() && Timer1->isActive()) Timer1_Timer();
    event->accept();
}

void frmCredits::Timer1_Timer()
{
    Timer1->stop();
    tmrFinal->stop();
    // Gone before the main window comes back: a compositor that places every window itself
    // (GNOME's) puts a new window where it overlaps no other, so beside a picture still on
    // screen, and on an empty screen where it first put it.
    hide();
    // Back in front of the player, also when it had been minimised before the interlude.
    BringToFront(&Form<frmMain>());
    AskToContinue();
}

void frmCredits::tmrFinal_Timer()
{
    const bool landscapeShown = Image1->isVisibleTo(this);
    hide();
    SetShape(landscapeShown ? Shape::Portrait : Shape::Landscape);
    show();
}

} // namespace clickmonger
