// The main window: its layout, what it shows of the game, and its handlers, which run the rules.
#include "screens/frmMain.h"

#include "game/ClickCycle.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/save/SaveCommands.h"
#include "screens/AccessibleRole.h"
#include "screens/AnswerKeys.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/MainMenu.h"
#include "screens/frmCheats.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QShortcut>

namespace clickmonger {

const std::array<QString, frmMain::StatCount> frmMain::StatNames = {
    QStringLiteral("Wellness points:"),
    QStringLiteral("Tree climbing skill:"),
    QStringLiteral("Verbal skill:"),
    QStringLiteral("Mathematic aptitude:"),
    QStringLiteral("Eating ability:"),
    QStringLiteral("Smack talking skill:"),
    QStringLiteral("Thumb wrestling:"),
    QStringLiteral("Nose blowing:"),
    QStringLiteral("Beard combing:"),
    QStringLiteral("Bikini wearing skill:"),
    QStringLiteral("Charisma:"),
    QStringLiteral("Booger flinging:"),
    QStringLiteral("Shoe size:"),
    QStringLiteral("Wackyness:"),
    QStringLiteral("Zanyness:"),
    QStringLiteral("Nostril flaring ability:"),
    QStringLiteral("Bleeding capacity:"),
    QStringLiteral("Cheating power:"),
    QStringLiteral("Dirt identification:"),
    QStringLiteral("Leaf raking ability:"),
    QStringLiteral("Skateboarding skill:"),
    QStringLiteral("Body odor:"),
    QStringLiteral("Reading level:"),
    QStringLiteral("Frequent flyer miles:"),
    QStringLiteral("Gray hairs:"),
    QStringLiteral("SAT score:"),
    QStringLiteral("Piety:"),
    QStringLiteral("Pusillanimity:"),
    QStringLiteral("Computer hacking:"),
    QStringLiteral("R.B.I.s"),
};

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    // The program's own window, as a reader presents it; Qt would call it a filler.
    SetAccessibleRole(this, QAccessible::Window);
    SetUpWindow(this, QStringLiteral("Clickmonger!"), {640, 480}, Frame::None, TaskBar::Shown);
    SetBackground(this, Picture(QStringLiteral("wall.jpg")));

    Image1 = MakeImage(this, QStringLiteral("Image1"), {0, 0}, Picture(QStringLiteral("menu.jpg")));
    lblLoad = new HotspotButton(this, QStringLiteral("lblLoad"), TwipsRect(1320, 0, 1215, 615),
                                QStringLiteral("load"));
    lblSave = new HotspotButton(this, QStringLiteral("lblSave"), TwipsRect(3120, 0, 1215, 615),
                                QStringLiteral("save"));
    lblHelp = new HotspotButton(this, QStringLiteral("lblHelp"), TwipsRect(5040, 0, 1215, 615),
                                QStringLiteral("help"));
    lblQuit = new HotspotButton(this, QStringLiteral("lblQuit"), TwipsRect(6840, 0, 1215, 615),
                                QStringLiteral("quit"));
    lblCheat = MakeHotspot(this, QStringLiteral("lblCheat"), TwipsRect(0, 6600, 495, 615));
    Label1 = MakeLabel(this, QStringLiteral("Label1"), TwipsRect(3600, 720, 2535, 375),
                       QStringLiteral("You are level:"),
                       {Colours::White, GameFont(Face::Arial, 19, true), true, false});
    lblName = MakeValueBox(this, QStringLiteral("lblName"), TwipsRect(4320, 1200, 1095, 615),
                           game.levelDisplay, 29);
    cmdFight = new PictureButton(
        this, QStringLiteral("cmdFight"), TwipsRect(3960, 1920, 1815, 1815),
        Picture(QStringLiteral("click.jpg")), Picture(QStringLiteral("click_pressed.jpg")));
    txtMessages =
        MakeTextBox(this, QStringLiteral("txtMessages"), TwipsRect(3360, 3840, 3015, 2445),
                    GameFont(Face::Arial, 15, true), true);
    QPalette palette = txtMessages->palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::white); // the frame
    txtMessages->setPalette(palette);
    newMessage = MakeNotification(this);
    ShowMessage();

    const LabelLook nameLook{Colours::White, GameFont(Face::Arial, 13, true), false, false};
    for (int i = 0; i < StatCount; ++i) {
        const bool left = i < 15;
        const int top = 960 + 360 * (i % 15);
        lblStat[i] =
            MakeLabel(this, QStringLiteral("lblStat_%1").arg(i),
                      TwipsRect(left ? 360 : 6600, top, 2295, 255), StatNames[i], nameLook);
        lblStatValue[i] =
            MakeValueBox(this, QStringLiteral("lblStatValue_%1").arg(i),
                         TwipsRect(left ? 2520 : 8640, top, 495, 255), game.statValues[i], 12);
    }

    SetUpKeyboardAndScreenReaders();
    cmdFight->setFocus();
    mainMenu = MakeMainMenu(this);
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { OpenMenuAtFocus(this, mainMenu); });

    connect(cmdFight, &QAbstractButton::clicked, this, &frmMain::cmdFight_Click);
    connect(lblLoad, &QAbstractButton::clicked, this, &frmMain::lblLoad_Click);
    connect(lblSave, &QAbstractButton::clicked, this, &frmMain::lblSave_Click);
    connect(lblHelp, &QAbstractButton::clicked, this, &frmMain::lblHelp_Click);
    connect(lblQuit, &QAbstractButton::clicked, this, &frmMain::lblQuit_Click);
    connect(lblCheat, &Label::clicked, this, &frmMain::lblCheat_Click);

    CentreOnScreen(this);
}

void frmMain::SetUpKeyboardAndScreenReaders()
{
    AnswerKeys::FollowTheKeyboard();
    // The button first and the message box second, then the menu's words from left to right.
    SetTabOrder({cmdFight, txtMessages, lblLoad, lblSave, lblHelp, lblQuit});
    // The usual keys of these commands; each presses its word, so it runs what a click runs.
    lblLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    lblSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    lblHelp->setShortcut(QKeySequence(Qt::Key_F1));
    lblQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // What the pictures say to the eye, said to a screen reader. A value box reads out its
    // value, and its name label stands in the row beside it.
    cmdFight->setAccessibleName(QStringLiteral("Click here"));
    txtMessages->setAccessibleName(QStringLiteral("Messages"));
    Label1->setBuddy(lblName);
    lblName->setAccessibleDescription(Label1->text());
    for (int i = 0; i < StatCount; ++i) {
        lblStat[i]->setBuddy(lblStatValue[i]);
        lblStatValue[i]->setAccessibleDescription(StatNames[i]);
    }
}

void frmMain::ShowStats()
{
    for (int i = 0; i < StatCount; ++i)
        lblStatValue[i]->setText(game.statValues[i]);
    lblName->setText(game.levelDisplay);
}

void frmMain::ShowMessage()
{
    SetText(txtMessages, game.message);
    // A reader does not read a text box that does not have the keyboard.
    Notify(newMessage, game.message);
}

void frmMain::cmdFight_Click()
{
    // The player turns to the game: a dialog it waits on comes back in front. X11 tells of that
    // when the main window gets the keyboard; a Wayland compositor without a seat, or a screen
    // reader's press, tells nothing.
    BringDialogsToFront();
    RunClickCycle();
}

void frmMain::lblLoad_Click()
{
    LoadGame();
}

void frmMain::lblSave_Click()
{
    SaveGame();
}

void frmMain::lblHelp_Click()
{
    BringDialogsToFront(); // as for the big button
    ShowHelp();
}

void frmMain::lblQuit_Click()
{
    AskToQuit();
}

void frmMain::lblCheat_Click()
{
    // Also back from minimised: the player asked for the panel.
    ShowInFront(&Form<frmCheats>());
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmMain::hideEvent(QHideEvent* event)
{
    newMessage->hide();
    QWidget::hideEvent(event);
}

void frmMain::contextMenuEvent(QContextMenuEvent* event)
{
    mainMenu->popup(event->globalPos());
}

void frmMain::Form_Unload()
{
    KeepHeroAtClose();
    // Every window goes, the last created first; with none left the program ends.
    UnloadAllForms();
    QCoreApplication::quit();
}

frmMain* MainWindowIfCreated()
{
    return FormExists<frmMain>() ? &Form<frmMain>() : nullptr;
}

} // namespace clickmonger
