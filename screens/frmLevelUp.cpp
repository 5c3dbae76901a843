// The level-up dialog's window and its OK, which depends only on the level at that moment.
#include "screens/frmLevelUp.h"

#include "dialog/frmMessages.h"
#include "game/GameState.h"
#include "screens/Forms.h"
#include "screens/frmCredits.h"
#include "screens/frmMain.h"
#include "sound/Sound.h"

#include <QCloseEvent>

frmLevelUp::frmLevelUp()
{
    setObjectName(QStringLiteral("frmLevelUp"));
    SetUpWindow(this, QStringLiteral("Level Up!"), {600, 300}, Frame::None, TaskBar::Hidden);
    SetBackground(this, Picture(QStringLiteral("panel.jpg")));
    lblMessages =
        MakeLabel(this, QStringLiteral("lblMessages"), TwipsRect(720, 600, 7575, 1815), QString(),
                  {Colours::Black, GameFont(Face::Arial, 27, true), true, true});
    cmdOK = new PictureButton(this, QStringLiteral("cmdOK"), TwipsRect(3720, 2760, 1575, 1215),
                              Picture(QStringLiteral("ok.jpg")));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    connect(cmdOK, &QAbstractButton::clicked, this, &frmLevelUp::cmdOK_Click);
    CentreOnScreen(this);
}

void frmLevelUp::closeEvent(QCloseEvent* event)
{
    // Only OK acknowledges a level: the milestones start from it.
    event->ignore();
}

void frmLevelUp::cmdOK_Click()
{
    switch (game.level) {
    case 100:
    case 200: {
        PlayFanfare();
        frmCredits& credits = Form<frmCredits>();
        credits.Timer1->start(7000);
        hide();
        credits.SetShape(game.level == 200 ? frmCredits::Shape::Portrait
                                           : frmCredits::Shape::Landscape);
        Form<frmMain>().hide();
        credits.show();
        return;
    }
    case 201: {
        PlayFanfare();
        frmCredits& credits = Form<frmCredits>();
        credits.Timer1->start(7000);
        credits.tmrFinal->start(500);
        Form<frmMain>().hide();
        hide();
        credits.show();
        return;
    }
    case 40:
        game.quitPending = false;
        game.eventIndex = 33;
        ShowQuestion(game.eventTexts[33][0]);
        break;
    default:
        break;
    }
    PlayRandomSound();
    hide();
}
