// The level-up dialog's window; its OK runs what follows a level (Milestones.h).
#include "screens/frmLevelUp.h"

#include "game/GameState.h"
#include "game/Milestones.h"
#include "screens/AccessibleRole.h"
#include "screens/frmMain.h"

#include <QCloseEvent>

namespace clickmonger {

frmLevelUp::frmLevelUp()
{
    setObjectName(QStringLiteral("frmLevelUp"));
    // A screen reader announces a dialog as it comes up, and reads its description: the text.
    SetAccessibleRole(this, QAccessible::Dialog);
    SetUpWindow(this, QStringLiteral("Level Up!"), {600, 300}, Frame::None, TaskBar::Hidden);
    SetBackground(this, Picture(QStringLiteral("panel.jpg")));
    lblMessages =
        MakeLabel(this, QStringLiteral("lblMessages"), TwipsRect(720, 600, 7575, 1815),
                  game.announcement, {Colours::Black, GameFont(Face::Arial, 27, true), true, true});
    cmdOK = new PictureButton(this, QStringLiteral("cmdOK"), TwipsRect(3720, 2760, 1575, 1215),
                              Picture(QStringLiteral("ok.jpg")));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    DescribeByText(this, lblMessages);
    answerKeys = new AnswerKeys(this, lblMessages, {cmdOK});
    connect(cmdOK, &QAbstractButton::clicked, this, &frmLevelUp::cmdOK_Click);
    CentreOnScreen(this);
}

void frmLevelUp::showEvent(QShowEvent* event)
{
    // Centred on the screen, as the main window is: where the compositor places the windows,
    // over the main window comes nearest.
    ShowOverOwner(this, MainWindowIfCreated());
    QWidget::showEvent(event);
}

void frmLevelUp::closeEvent(QCloseEvent* event)
{
    // Only OK acknowledges a level: the milestones start from it.
    event->ignore();
}

void frmLevelUp::ShowAnnouncement()
{
    answerKeys->restart();
    lblMessages->setText(game.announcement);
    DescribeByText(this, lblMessages);
}

void frmLevelUp::cmdOK_Click()
{
    AcknowledgeLevel();
}

} // namespace clickmonger
