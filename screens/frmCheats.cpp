// The cheat panel's window; its handlers hand the boxes' texts to the panel's rules (Cheats.h).
#include "screens/frmCheats.h"

#include "game/Cheats.h"
#include "screens/ScreenModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace clickmonger {

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, QRect rect, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QLineEdit* MakeNumberBox(QWidget* parent, const QString& name, QRect rect, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    box->setFont(GameFont(Face::MsSansSerif, 18, false));
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A rule's answer in its box; a refused number leaves the box as the player typed it.
void ShowInBox(QLineEdit* box, const std::optional<QString>& text)
{
    if (text) box->setText(*text);
}

} // namespace

frmCheats::frmCheats()
{
    setObjectName(QStringLiteral("frmCheats"));
    setAttribute(Qt::WA_DeleteOnClose); // closing discards it; the next opening starts afresh
    SetUpWindow(this, QStringLiteral("CHEAT"), {153, 269}, Frame::Standard, TaskBar::Shown);
    // The client area's corner, not the frame's, stands at this place on the screen.
    setGeometry(17, 43, 153, 269);

    cmdSetLevel = MakeButton(this, QStringLiteral("cmdSetLevel"), TwipsRect(120, 120, 1215, 495),
                             QStringLiteral("Set Level:"));
    txtSetLevel = MakeNumberBox(this, QStringLiteral("txtSetLevel"), TwipsRect(1440, 120, 615, 495),
                                QStringLiteral("99"));
    cmdPlaySound = MakeButton(this, QStringLiteral("cmdPlaySound"), TwipsRect(120, 840, 1935, 495),
                              QStringLiteral("Play Sound Number:"));
    cmdPrevSound = MakeButton(this, QStringLiteral("cmdPrevSound"), TwipsRect(120, 1440, 495, 495),
                              QStringLiteral("-"));
    txtSoundNumber = MakeNumberBox(this, QStringLiteral("txtSoundNumber"),
                                   TwipsRect(720, 1440, 735, 495), QStringLiteral("101"));
    cmdNextSound = MakeButton(this, QStringLiteral("cmdNextSound"), TwipsRect(1560, 1440, 495, 495),
                              QStringLiteral("+"));
    cmdFindItem = MakeButton(this, QStringLiteral("cmdFindItem"), TwipsRect(120, 2160, 1935, 495),
                             QStringLiteral("Find Item Number:"));
    cmdPrevItem = MakeButton(this, QStringLiteral("cmdPrevItem"), TwipsRect(120, 2760, 495, 495),
                             QStringLiteral("-"));
    txtItemNumber = MakeNumberBox(this, QStringLiteral("txtItemNumber"),
                                  TwipsRect(720, 2760, 735, 495), QStringLiteral("0"));
    cmdNextItem = MakeButton(this, QStringLiteral("cmdNextItem"), TwipsRect(1560, 2760, 495, 495),
                             QStringLiteral("+"));
    cmdTwoClicks4Level =
        MakeButton(this, QStringLiteral("cmdTwoClicks4Level"), TwipsRect(120, 3360, 1935, 495),
                   QStringLiteral("Only two clicks to go..."));

    // The tab order of the panel as it was laid out, not the order on screen.
    SetTabOrder({cmdSetLevel, txtSetLevel, cmdPrevSound, txtSoundNumber, cmdNextSound, cmdPlaySound,
                 cmdFindItem, txtItemNumber, cmdNextItem, cmdPrevItem, cmdTwoClicks4Level});
    // The boxes have no label of their own and "-" and "+" say little: screen readers get names.
    txtSetLevel->setAccessibleName(QStringLiteral("Level"));
    txtSoundNumber->setAccessibleName(QStringLiteral("Sound number"));
    txtItemNumber->setAccessibleName(QStringLiteral("Item number"));
    cmdPrevSound->setAccessibleName(QStringLiteral("Previous sound"));
    cmdNextSound->setAccessibleName(QStringLiteral("Next sound"));
    cmdPrevItem->setAccessibleName(QStringLiteral("Previous item"));
    cmdNextItem->setAccessibleName(QStringLiteral("Next item"));

    connect(cmdSetLevel, &QPushButton::clicked, this, &frmCheats::cmdSetLevel_Click);
    connect(cmdTwoClicks4Level, &QPushButton::clicked, this, &frmCheats::cmdTwoClicks4Level_Click);
    connect(cmdPlaySound, &QPushButton::clicked, this, &frmCheats::cmdPlaySound_Click);
    connect(cmdNextSound, &QPushButton::clicked, this, &frmCheats::cmdNextSound_Click);
    connect(cmdPrevSound, &QPushButton::clicked, this, &frmCheats::cmdPrevSound_Click);
    connect(cmdFindItem, &QPushButton::clicked, this, &frmCheats::cmdFindItem_Click);
    connect(cmdNextItem, &QPushButton::clicked, this, &frmCheats::cmdNextItem_Click);
    connect(cmdPrevItem, &QPushButton::clicked, this, &frmCheats::cmdPrevItem_Click);
}

void frmCheats::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, as Space does; a plain push button leaves it to its window.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (!button || !ClickOnEnter(button, event)) QWidget::keyPressEvent(event);
}

void frmCheats::cmdSetLevel_Click()
{
    CheatSetLevel(txtSetLevel->text());
}

void frmCheats::cmdTwoClicks4Level_Click()
{
    CheatTwoClicksToGo();
}

void frmCheats::cmdPlaySound_Click()
{
    CheatPlaySound(txtSoundNumber->text());
}

void frmCheats::cmdNextSound_Click()
{
    ShowInBox(txtSoundNumber, CheatStepSound(txtSoundNumber->text(), 1));
}

void frmCheats::cmdPrevSound_Click()
{
    ShowInBox(txtSoundNumber, CheatStepSound(txtSoundNumber->text(), -1));
}

void frmCheats::cmdFindItem_Click()
{
    ShowInBox(txtItemNumber, CheatFindItem(txtItemNumber->text()));
}

void frmCheats::cmdNextItem_Click()
{
    ShowInBox(txtItemNumber, CheatNextItem(txtItemNumber->text()));
}

void frmCheats::cmdPrevItem_Click()
{
    ShowInBox(txtItemNumber, CheatPrevItem(txtItemNumber->text()));
}

} // namespace clickmonger
