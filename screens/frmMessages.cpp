// The message dialog's window and its two faces. The answers are resolved in
// ChoiceResolution.cpp.
#include "screens/frmMessages.h"

#include "game/GameState.h"
#include "game/dialog/ChoiceResolution.h"
#include "screens/AccessibleRole.h"
#include "screens/Forms.h"
#include "screens/frmMain.h"

#include <QCloseEvent>

namespace clickmonger {

frmMessages::frmMessages()
{
    setObjectName(QStringLiteral("frmMessages"));
    // A screen reader announces a dialog as it comes up, and reads its description: the text.
    SetAccessibleRole(this, QAccessible::Dialog);
    SetUpWindow(this, QStringLiteral("Messages"), {638, 272}, Frame::None, TaskBar::Hidden);
    SetBackground(this, Picture(QStringLiteral("board.jpg")));

    lblMessages =
        MakeLabel(this, QStringLiteral("lblMessages"), TwipsRect(600, 120, 8295, 2415),
                  game.dialogText, {Colours::White, GameFont(Face::Arial, 24, true), true, true});
    cmdNo = new PictureButton(this, QStringLiteral("cmdNo"), TwipsRect(2280, 2520, 1575, 1215),
                              Picture(QStringLiteral("no.jpg")));
    cmdOK = new PictureButton(this, QStringLiteral("cmdOK"), TwipsRect(3960, 2520, 1575, 1215),
                              Picture(QStringLiteral("ok.jpg")));
    cmdYes = new PictureButton(this, QStringLiteral("cmdYes"), TwipsRect(5640, 2520, 1575, 1215),
                               Picture(QStringLiteral("yes.jpg")));
    if (game.dialogFace == DialogFace::Question) {
        cmdOK->hide();
    } else {
        cmdYes->hide();
        cmdNo->hide();
    }
    SetTabOrder({cmdYes, cmdNo, cmdOK});
    // The plates' engraved words, for screen readers.
    cmdYes->setAccessibleName(QStringLiteral("Yes"));
    cmdNo->setAccessibleName(QStringLiteral("No"));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    DescribeByText(this, lblMessages);
    answerKeys = new AnswerKeys(this, lblMessages, {cmdYes, cmdNo, cmdOK}, cmdNo);

    connect(cmdYes, &QAbstractButton::clicked, this, &frmMessages::cmdYes_Click);
    connect(cmdNo, &QAbstractButton::clicked, this, &frmMessages::cmdNo_Click);
    connect(cmdOK, &QAbstractButton::clicked, this, &frmMessages::cmdOK_Click);
}

void frmMessages::showEvent(QShowEvent* event)
{
    // Centred on the main window the first time it comes up.
    if (!placed) {
        placed = true;
        QRect frame = frameGeometry();
        frame.moveCenter(FormExists<frmMain>() ? Form<frmMain>().frameGeometry().center()
                                               : frame.center());
        move(frame.topLeft());
        if (!FormExists<frmMain>()) CentreOnScreen(this);
    }
    ShowOverOwner(this, MainWindowIfCreated());
    QWidget::showEvent(event);
}

void frmMessages::closeEvent(QCloseEvent* event)
{
    // Only the dialog's own buttons answer it: a question closed by the window manager would
    // leave its flags waiting for an answer to a question no longer on screen.
    event->ignore();
}

void frmMessages::ShowFace()
{
    answerKeys->restart();
    const bool question = game.dialogFace == DialogFace::Question;
    TellByTheButton(question ? cmdYes : cmdOK);
    if (question) {
        cmdNo->show();
        cmdYes->show();
        cmdOK->hide();
        lblMessages->setText(game.dialogText);
        DescribeByText(this, lblMessages);
        ShowInFront(this);
        cmdYes->setFocus();
    } else {
        // A notice replaces the question in the dialog on screen, and comes in front with it:
        // the player may have minimised the dialog before a screen reader answered it.
        cmdOK->show();
        cmdYes->hide();
        cmdNo->hide();
        lblMessages->setText(game.dialogText);
        DescribeByText(this, lblMessages);
        if (isVisible()) ShowInFront(this);
        cmdOK->setFocus();
    }
}

void frmMessages::TellByTheButton(QAbstractButton* focus)
{
    // A reader reads a dialog's text as the dialog comes up. A new text in the dialog on screen
    // it hears from the button that has the keyboard or takes it now: a reader reads a focused
    // control's new description, and a control's description as the control takes the focus.
    for (QAbstractButton* button : {cmdYes, cmdNo, cmdOK})
        button->setAccessibleDescription(QString());
    if (isVisible()) focus->setAccessibleDescription(game.dialogText);
}

void frmMessages::cmdYes_Click()
{
    AnswerYes();
}

void frmMessages::cmdNo_Click()
{
    AnswerNo();
}

void frmMessages::cmdOK_Click()
{
    AnswerOK();
}

} // namespace clickmonger
