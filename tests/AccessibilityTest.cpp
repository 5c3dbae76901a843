// The game for screen readers and the keyboard: names and roles of the controls and windows, the
// texts they hear change, the shortcuts of the menu words, the tab order, Space and Enter, keys
// that answer only what has been seen, and the focus mark of a hotspot.
#include "TestSupport.h"

#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/dialog/MessageDialog.h"
#include "game/save/SaveFile.h"
#include "screens/AnswerKeys.h"
#include "screens/Forms.h"
#include "screens/ModalMsgBoxes.h"
#include "screens/frmCheats.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"
#include "screens/frmSplashScreen.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <xcb/xcb.h>
// Qt reports accessibility events only while a screen reader listens; its own tests switch the
// platform's accessibility on through this private interface, and so do these.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace clickmonger::test {
namespace {

// What a screen reader was told: the kind of event, about which control, and the text it
// carried (the inserted text, or the control's name or description after it changed).
struct Heard {
    QAccessible::Event type;
    const QObject* object;
    QString text;
};

std::vector<Heard>& HeardEvents()
{
    static std::vector<Heard> heard;
    return heard;
}

void Listen(QAccessibleEvent* event)
{
    QString text;
    if (event->type() == QAccessible::TextInserted)
        text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    else if (event->type() == QAccessible::NameChanged)
        text = event->accessibleInterface()->text(QAccessible::Name);
    else if (event->type() == QAccessible::DescriptionChanged ||
             event->type() == QAccessible::ObjectShow)
        text = event->accessibleInterface()->text(QAccessible::Description);
    HeardEvents().push_back({event->type(), event->object(), text});
}

void SetScreenReaderListening(bool listening)
{
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(listening);
    QAccessible::installUpdateHandler(listening ? Listen : nullptr);
    HeardEvents().clear();
}

QAccessibleInterface* Accessible(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr);
    return iface;
}

QWidget& Window(const char* name)
{
    const QString form = QString::fromLatin1(name);
    if (form == QLatin1String("frmMessages")) return Form<frmMessages>();
    if (form == QLatin1String("frmLevelUp")) return Form<frmLevelUp>();
    if (form == QLatin1String("frmSplashScreen")) return Form<frmSplashScreen>();
    if (form == QLatin1String("frmCheats")) return Form<frmCheats>();
    return Form<frmMain>();
}

QWidget* Control(const char* window, const char* name)
{
    QWidget* control = Window(window).findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << window << "." << name;
    return control;
}

// What the control shows: its text, or for a label its name.
QString ShownText(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (QAccessibleTextInterface* text = iface->textInterface())
        return text->text(0, text->characterCount());
    return iface->text(QAccessible::Name);
}

// Shows the window in front with the keyboard's focus in it, as a player sees it.
void Activate(QWidget& window)
{
    ShowInFront(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
}

// The player's last press: the dialogs show where a key goes from the start for a player at
// the keys, and only once a key is pressed for a player at the mouse.
void PlayerAtTheKeys()
{
    QTest::keyClick(&Form<frmMain>(), Qt::Key_Shift);
}

void PlayerAtTheMouse()
{
    frmMain& main = Form<frmMain>();
    QTest::mouseClick(main.Label1, Qt::LeftButton);
}

QString HelpLine()
{
    return QStringLiteral("Uh, see that big button that says \"Click Here!\"? You click that one. "
                          "Just keep clicking it and things happen.");
}

// Every fixture here starts a new game with any random draw answered, in a folder of its own
// for the save file.
class AccessibilityTest : public GameInOwnFolderTest {
  protected:
    void SetUp() override
    {
        GameInOwnFolderTest::SetUp();
        StartNewGame();
        random.fallback = 0.0;
        // A dialog takes keys as soon as its text has been drawn; the moment's own length is
        // checked once, by the hammered keys below.
        AnswerKeys::SetMomentLength(0);
    }
    void TearDown() override
    {
        AnswerKeys::SetMomentLength(AnswerKeys::ReadingMoment);
        SetScreenReaderListening(false);
        GameInOwnFolderTest::TearDown();
    }
};

// ---- Names and roles ------------------------------------------------------------------------

struct Named {
    const char* window;
    const char* control;
    QAccessible::Role role;
    const char* name;
    const char* description;
};

void PrintTo(const Named& c, std::ostream* os)
{
    *os << c.window << "." << c.control;
}

class WindowsAccessibleNames : public AccessibilityTest,
                               public ::testing::WithParamInterface<Named> {};

TEST_P(WindowsAccessibleNames, ControlHasItsNameAndRole)
{
    const Named& c = GetParam();
    QAccessibleInterface* iface = Accessible(Control(c.window, c.control));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), c.role);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(c.description));
    // A button is one a screen reader can press.
    if (c.role == QAccessible::Button) {
        ASSERT_NE(iface->actionInterface(), nullptr);
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        EXPECT_TRUE(iface->state().focusable);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsAccessibleNames,
    ::testing::Values(
        Named{"frmMain", "lblLoad", QAccessible::Button, "load", ""},
        Named{"frmMain", "lblSave", QAccessible::Button, "save", ""},
        Named{"frmMain", "lblHelp", QAccessible::Button, "help", ""},
        Named{"frmMain", "lblQuit", QAccessible::Button, "quit", ""},
        Named{"frmMain", "cmdFight", QAccessible::Button, "Click here", ""},
        Named{"frmMain", "txtMessages", QAccessible::EditableText, "Messages", ""},
        Named{"frmMain", "lblName", QAccessible::StaticText, "1", "You are level:"},
        Named{"frmMain", "lblStatValue_0", QAccessible::StaticText, "0", "Wellness points:"},
        Named{"frmMain", "lblStatValue_29", QAccessible::StaticText, "0", "R.B.I.s"},
        Named{"frmMessages", "cmdYes", QAccessible::Button, "Yes", ""},
        Named{"frmMessages", "cmdNo", QAccessible::Button, "No", ""},
        Named{"frmMessages", "cmdOK", QAccessible::Button, "OK", ""},
        Named{"frmMessages", "lblMessages", QAccessible::StaticText, "ADSFASDFASDFASDF", ""},
        Named{"frmLevelUp", "cmdOK", QAccessible::Button, "OK", ""},
        Named{"frmSplashScreen", "lblSkipLoad", QAccessible::Button, "Skip loading", ""},
        Named{"frmCheats", "cmdSetLevel", QAccessible::Button, "Set Level:", ""},
        Named{"frmCheats", "txtSetLevel", QAccessible::EditableText, "Level", ""},
        Named{"frmCheats", "cmdPlaySound", QAccessible::Button, "Play Sound Number:", ""},
        Named{"frmCheats", "cmdPrevSound", QAccessible::Button, "Previous sound", ""},
        Named{"frmCheats", "txtSoundNumber", QAccessible::EditableText, "Sound number", ""},
        Named{"frmCheats", "cmdNextSound", QAccessible::Button, "Next sound", ""},
        Named{"frmCheats", "cmdFindItem", QAccessible::Button, "Find Item Number:", ""},
        Named{"frmCheats", "cmdPrevItem", QAccessible::Button, "Previous item", ""},
        Named{"frmCheats", "txtItemNumber", QAccessible::EditableText, "Item number", ""},
        Named{"frmCheats", "cmdNextItem", QAccessible::Button, "Next item", ""},
        Named{"frmCheats", "cmdTwoClicks4Level", QAccessible::Button, "Only two clicks to go...",
              ""}),
    [](const auto& info) { return std::string(info.param.window) + "_" + info.param.control; });

using WindowsAccessibleStats = AccessibilityTest;

TEST_F(WindowsAccessibleStats, EveryValueIsLabelledByItsStatName)
{
    frmMain& main = Form<frmMain>();
    for (int i = 0; i < frmMain::StatCount; ++i) {
        QAccessibleInterface* value = Accessible(main.lblStatValue[i]);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(QAccessible::Description), frmMain::StatNames[i]) << i;
        const auto labels = value->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1) << i;
        EXPECT_EQ(labels.front().first->object(), main.lblStat[i]) << i;
    }
    const auto labels = Accessible(main.lblName)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), main.Label1);
}

// ---- The windows: the main window a frame, the dialogs dialogs that say their text ----------

struct NamedWindow : NamedCase {
    QWidget* (*window)();
    const char* spokenName;
    const char* caption; // the window's title, which no player sees but the main window's
};

class WindowsAccessibleWindows : public AccessibilityTest,
                                 public ::testing::WithParamInterface<NamedWindow> {};

// A reader says which window it comes to: the program's frame by its title, the splash and the
// interlude by names of their own.
TEST_P(WindowsAccessibleWindows, WindowSaysWhatItIs)
{
    const NamedWindow& c = GetParam();
    QAccessibleInterface* window = Accessible(c.window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8(c.spokenName));
    EXPECT_EQ(c.window()->windowTitle(), QString::fromUtf8(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsAccessibleWindows,
    ::testing::Values(NamedWindow{"MainWindow", []() -> QWidget* { return &Form<frmMain>(); },
                                  "Clickmonger!", "Clickmonger!"},
                      NamedWindow{"Splash", []() -> QWidget* { return &Form<frmSplashScreen>(); },
                                  "Clickmonger is loading", ""},
                      NamedWindow{"Interlude", []() -> QWidget* { return &Form<frmCredits>(); },
                                  "Clickmonger interlude", "Form1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Dialog : NamedCase {
    void (*bringUp)();
    QWidget* (*window)();
    Label* (*text)();
    const char* title;
};

class WindowsDialogsSpeak : public AccessibilityTest,
                            public ::testing::WithParamInterface<Dialog> {};

// A reader announces a dialog as it comes up with its description, so the description is the
// text the dialog shows, and a new text is told as a new description.
TEST_P(WindowsDialogsSpeak, DialogIsDescribedByTheTextItShows)
{
    const Dialog& c = GetParam();
    Activate(Form<frmMain>());
    SetScreenReaderListening(true);
    c.bringUp();
    QWidget* window = c.window();
    ASSERT_TRUE(window->isVisible());
    QAccessibleInterface* dialog = Accessible(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QString::fromUtf8(c.title));
    const QString shown = c.text()->text();
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_NE(shown, QStringLiteral("ADSFASDFASDFASDF"));
    EXPECT_EQ(dialog->text(QAccessible::Description), shown);
    bool told = false;
    for (const Heard& heard : HeardEvents())
        told = told || (heard.type == QAccessible::DescriptionChanged && heard.object == window &&
                        heard.text == shown);
    EXPECT_TRUE(told) << "no description change to \"" << shown.toStdString() << "\"";
    // The text is the dialog's: a reader that reads out a window's labels that label nothing
    // does not read it a second time.
    const auto labelled = Accessible(c.text())->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), window);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsDialogsSpeak,
    ::testing::Values(Dialog{"Question",
                             [] { ShowQuestion(QStringLiteral("Will you pick it up?")); },
                             []() -> QWidget* { return &Form<frmMessages>(); },
                             [] { return Form<frmMessages>().lblMessages; }, "Messages"},
                      Dialog{"Notice",
                             [] {
                                 ShowQuestion(QStringLiteral("Will you pick it up?"));
                                 ShowNotice(QStringLiteral("It fell apart."));
                             },
                             []() -> QWidget* { return &Form<frmMessages>(); },
                             [] { return Form<frmMessages>().lblMessages; }, "Messages"},
                      Dialog{"QuestionAfterQuestion",
                             [] {
                                 ShowQuestion(QStringLiteral("Will you pick it up?"));
                                 ShowQuestion(QStringLiteral("Are you sure about this?"));
                             },
                             []() -> QWidget* { return &Form<frmMessages>(); },
                             [] { return Form<frmMessages>().lblMessages; }, "Messages"},
                      Dialog{"LevelUp", [] { LevelUp(); },
                             []() -> QWidget* { return &Form<frmLevelUp>(); },
                             [] { return Form<frmLevelUp>().lblMessages; }, "Level Up!"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- What the screen reader is told when a text changes ------------------------------------

struct Change : NamedCase {
    void (*act)();
    QWidget* (*control)();
    QAccessible::Event type;
};

class WindowsAnnouncements : public AccessibilityTest,
                             public ::testing::WithParamInterface<Change> {};

TEST_P(WindowsAnnouncements, NewTextIsAnnouncedAsShown)
{
    const Change& c = GetParam();
    Activate(Form<frmMain>());
    QWidget* control = c.control();
    const QString before = ShownText(control);
    SetScreenReaderListening(true);
    c.act();

    // The event names the control and carries the whole text it now shows.
    const QString shown = ShownText(control);
    ASSERT_FALSE(shown.isEmpty());
    bool announced = false;
    for (const Heard& heard : HeardEvents())
        announced = announced || (heard.type == c.type && heard.object == control &&
                                  heard.text.simplified() == shown.simplified());
    EXPECT_TRUE(announced) << "\"" << shown.toStdString() << "\" after " << c.name;
    EXPECT_NE(shown, before);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsAnnouncements,
    ::testing::Values(
        Change{"FightClick", [] { QTest::mouseClick(Form<frmMain>().cmdFight, Qt::LeftButton); },
               []() -> QWidget* { return Form<frmMain>().txtMessages; }, QAccessible::TextInserted},
        Change{"HelpWord", [] { Form<frmMain>().lblHelp_Click(); },
               []() -> QWidget* { return Form<frmMain>().txtMessages; }, QAccessible::TextInserted},
        Change{"Question", [] { ShowQuestion(QStringLiteral("Will you pick it up?")); },
               []() -> QWidget* { return Form<frmMessages>().lblMessages; },
               QAccessible::NameChanged},
        Change{"Notice",
               [] {
                   ShowQuestion(QStringLiteral("Will you pick it up?"));
                   ShowNotice(QStringLiteral("You develop a rash on your elbow."));
               },
               []() -> QWidget* { return Form<frmMessages>().lblMessages; },
               QAccessible::NameChanged},
        Change{"LevelUpDialog", [] { LevelUp(); },
               []() -> QWidget* { return Form<frmLevelUp>().lblMessages; },
               QAccessible::NameChanged},
        Change{"LevelDisplay", [] { LevelUp(); },
               []() -> QWidget* { return Form<frmMain>().lblName; }, QAccessible::NameChanged}),
    [](const auto& info) { return std::string(info.param.name); });

using WindowsScreenReaders = AccessibilityTest;

// Each new text of the main window's message box is told once as it appears, wherever the
// keyboard is: a reader reads no text box that lacks the keyboard.
TEST_F(WindowsScreenReaders, EveryNewMessageIsNotifiedOnce)
{
    frmMain& main = Form<frmMain>();
    Activate(main);
    main.lblLoad->setFocus(Qt::TabFocusReason);
    SetScreenReaderListening(true);
    const auto notified = [&main] {
        std::vector<QString> texts;
        for (const Heard& heard : HeardEvents())
            if (heard.type == QAccessible::ObjectShow && heard.object == main.newMessage)
                texts.push_back(heard.text);
        return texts;
    };
    QTest::mouseClick(main.cmdFight, Qt::LeftButton);
    const QString cheer = main.txtMessages->toPlainText();
    // The same line again is new again to the eye.
    main.lblHelp_Click();
    main.lblHelp_Click();
    EXPECT_EQ(notified(), (std::vector<QString>{cheer, HelpLine(), HelpLine()}));
    EXPECT_EQ(Accessible(main.newMessage)->role(), QAccessible::Notification);

    // Not again when the window comes back, as after an interlude.
    main.hide();
    Activate(main);
    EXPECT_EQ(notified().size(), 3U);
}

// A message box is an alert that carries its text, as Qt's own message box is to a reader.
TEST_F(WindowsScreenReaders, MessageBoxIsAnAlertWithItsText)
{
    const std::unique_ptr<QDialog> box(MakeMsgBox(QStringLiteral("Game Saved!"), MsgBoxButtons::OK,
                                                  QStringLiteral("Clickmonger")));
    QAccessibleInterface* alert = Accessible(box.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Clickmonger"));
    EXPECT_EQ(alert->text(QAccessible::Description), QStringLiteral("Game Saved!"));
    const auto labelled = Accessible(box->findChild<QLabel*>())->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), box.get());
}

// A new text in the dialog on screen is told by the button that has or takes the keyboard; a
// dialog that comes up tells its text itself.
TEST_F(WindowsScreenReaders, NewTextOnScreenIsToldByTheFocusedButton)
{
    frmMessages& dialog = Form<frmMessages>();
    ShowQuestion(QStringLiteral("Will you pick it up?"));
    Activate(dialog);
    EXPECT_EQ(dialog.cmdYes->accessibleDescription(), QString());
    ShowNotice(QStringLiteral("It fell apart."));
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdOK);
    EXPECT_EQ(dialog.cmdOK->accessibleDescription(), QStringLiteral("It fell apart."));
    ShowQuestion(QStringLiteral("Are you sure about this?"));
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdYes);
    EXPECT_EQ(dialog.cmdYes->accessibleDescription(), QStringLiteral("Are you sure about this?"));
    EXPECT_EQ(dialog.cmdOK->accessibleDescription(), QString());
}

// ---- The menu's shortcuts -------------------------------------------------------------------

// What a menu command did, as far as the player can see or find on disk.
struct Effect {
    std::vector<QString> boxes;
    QString messages;
    QString question;
    bool quitPending = false;
    bool saved = false;
    bool operator==(const Effect&) const = default;
    bool mentions(const QString& text) const
    {
        return messages == text || question == text ||
               std::find(boxes.begin(), boxes.end(), text) != boxes.end();
    }
};

void PrintTo(const Effect& e, std::ostream* os)
{
    *os << "boxes:";
    for (const QString& box : e.boxes)
        *os << " \"" << box.toStdString() << "\"";
    *os << " messages: \"" << e.messages.toStdString() << "\" question: \""
        << e.question.toStdString() << "\" quitPending: " << e.quitPending << " saved: " << e.saved;
}

struct Shortcut : NamedCase {
    HotspotButton* frmMain::*hotspot;
    QKeyCombination keys;
    const char* keysText;
    const char* mentioned; // a text the command shows
};

class WindowsShortcuts : public AccessibilityTest, public ::testing::WithParamInterface<Shortcut> {
  protected:
    enum class Way { Click, Shortcut, ScreenReaderPress };

    // A new game with the main window in front, the command given one way, and what came of it.
    Effect Run(Way way)
    {
        DiscardAllForms();
        game = GameState{}; // the windows show what the game holds: fresh windows, fresh game
        StartNewGame();
        random.fallback = 0.0;
        msgBoxes.boxes.clear();
        msgBoxes.answers = {MsgBoxAnswer::Yes};
        QFile::remove(SaveFileName);
        frmMain& main = Form<frmMain>();
        Activate(main);
        const Effect before = Seen();
        HotspotButton* hotspot = main.*GetParam().hotspot;
        switch (way) {
        case Way::Click:
            QTest::mouseClick(hotspot, Qt::LeftButton, {}, hotspot->rect().center());
            break;
        case Way::Shortcut:
            QTest::keyClick(&main, GetParam().keys.key(), GetParam().keys.keyboardModifiers());
            // After QTest's Ctrl+key click the application still counts Ctrl as held, and
            // would for the tests after this one; a release through the window lets go of it.
            QTest::keyRelease(main.windowHandle(), Qt::Key_Control);
            break;
        case Way::ScreenReaderPress:
            Accessible(hotspot)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            break;
        }
        // A shortcut and a screen reader press the word as a click would, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Seen() != before; }, 2000))
            << "nothing came of it";
        return Seen();
    }

    Effect Seen()
    {
        Effect e;
        for (const RecordedBox& box : msgBoxes.boxes)
            e.boxes.push_back(box.text);
        e.messages = Form<frmMain>().txtMessages->toPlainText();
        if (FormExists<frmMessages>() && Form<frmMessages>().isVisible())
            e.question = Form<frmMessages>().lblMessages->text();
        e.quitPending = game.quitPending;
        e.saved = QFile::exists(SaveFileName);
        return e;
    }
};

TEST_P(WindowsShortcuts, KeyRunsWhatAClickOnTheWordRuns)
{
    const Shortcut& c = GetParam();
    const Effect clicked = Run(Way::Click);
    EXPECT_TRUE(clicked.mentions(QString::fromUtf8(c.mentioned)))
        << ::testing::PrintToString(clicked);
    EXPECT_EQ(Run(Way::Shortcut), clicked);
    EXPECT_EQ(Run(Way::ScreenReaderPress), clicked);
    // The screen reader tells the player the key.
    HotspotButton* hotspot = Form<frmMain>().*c.hotspot;
    EXPECT_EQ(Accessible(hotspot)->actionInterface()->keyBindingsForAction(
                  QAccessibleActionInterface::pressAction()),
              QStringList{QString::fromLatin1(c.keysText)});
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsShortcuts,
    ::testing::Values(Shortcut{"SaveIsCtrlS", &frmMain::lblSave, Qt::CTRL | Qt::Key_S, "Ctrl+S",
                               "Game Saved!"},
                      Shortcut{"LoadIsCtrlO", &frmMain::lblLoad, Qt::CTRL | Qt::Key_O, "Ctrl+O",
                               "No Saved games found!"},
                      Shortcut{"HelpIsF1", &frmMain::lblHelp, QKeyCombination(Qt::Key_F1), "F1",
                               "Uh, see that big button that says \"Click Here!\"? You click "
                               "that one. Just keep clicking it and things happen."},
                      Shortcut{"QuitIsCtrlQ", &frmMain::lblQuit, Qt::CTRL | Qt::Key_Q, "Ctrl+Q",
                               "Are you sure about this?"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Tab, Space and Enter -------------------------------------------------------------------

struct TabPath : NamedCase {
    // Puts the window on screen and returns the controls Tab visits, starting from the focus.
    std::vector<QWidget*> (*open)();
};

class WindowsTabOrder : public AccessibilityTest, public ::testing::WithParamInterface<TabPath> {};

TEST_P(WindowsTabOrder, TabVisitsEveryControlInOrderAndComesBack)
{
    const std::vector<QWidget*> path = GetParam().open();
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(QApplication::focusWidget(), path.front());
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (std::size_t i = 0; i < path.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget*> round = path;
    round.push_back(path.front());
    EXPECT_EQ(visited, round);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), path.back());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsTabOrder,
    ::testing::Values(TabPath{"MainWindow",
                              []() -> std::vector<QWidget*> {
                                  frmMain& main = Form<frmMain>();
                                  Activate(main);
                                  return {main.cmdFight, main.txtMessages, main.lblLoad,
                                          main.lblSave,  main.lblHelp,     main.lblQuit};
                              }},
                      TabPath{"Question",
                              []() -> std::vector<QWidget*> {
                                  ShowQuestion(QStringLiteral("Will you pick it up?"));
                                  Activate(Form<frmMessages>());
                                  return {Form<frmMessages>().cmdYes, Form<frmMessages>().cmdNo};
                              }},
                      TabPath{"CheatPanel",
                              []() -> std::vector<QWidget*> {
                                  frmCheats& panel = Form<frmCheats>();
                                  Activate(panel);
                                  return {panel.cmdSetLevel,       panel.txtSetLevel,
                                          panel.cmdPrevSound,      panel.txtSoundNumber,
                                          panel.cmdNextSound,      panel.cmdPlaySound,
                                          panel.cmdFindItem,       panel.txtItemNumber,
                                          panel.cmdNextItem,       panel.cmdPrevItem,
                                          panel.cmdTwoClicks4Level};
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Press : NamedCase {
    // Puts the focus on a button and returns a check that its click ran.
    std::function<bool()> (*focus)();
};

class WindowsKeyPress : public AccessibilityTest,
                        public ::testing::WithParamInterface<std::tuple<Press, Qt::Key>> {};

TEST_P(WindowsKeyPress, KeyPressesTheFocusedButton)
{
    const auto& [press, key] = GetParam();
    const std::function<bool()> ran = press.focus();
    ASSERT_FALSE(ran());
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_TRUE(ran());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsKeyPress,
    ::testing::Combine(
        ::testing::Values(
            Press{"FightButton",
                  []() -> std::function<bool()> {
                      Activate(Form<frmMain>());
                      return [] { return game.clickCount == 1; };
                  }},
            Press{"HelpWord",
                  []() -> std::function<bool()> {
                      frmMain& main = Form<frmMain>();
                      Activate(main);
                      for (int i = 0; i < 4; ++i)
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                      EXPECT_EQ(QApplication::focusWidget(), main.lblHelp);
                      return
                          [] { return Form<frmMain>().txtMessages->toPlainText() == HelpLine(); };
                  }},
            Press{"YesPlate",
                  []() -> std::function<bool()> {
                      Activate(Form<frmMain>());
                      PlayerAtTheKeys();
                      game.eventIndex = -1;
                      PresentEvent();
                      Activate(Form<frmMessages>());
                      EXPECT_EQ(QApplication::focusWidget(), Form<frmMessages>().cmdYes);
                      // A key answers once the question has been on screen a moment.
                      EXPECT_TRUE(QTest::qWaitFor(
                          [] { return Form<frmMessages>().answerKeys->takesKeys(); }, 5000));
                      // The answer turns the question into a notice with OK alone.
                      return [] {
                          return Form<frmMessages>().cmdOK->isVisibleTo(&Form<frmMessages>());
                      };
                  }},
            Press{"CheatButton",
                  []() -> std::
                           function<bool()> {
                               frmCheats& panel = Form<frmCheats>();
                               Activate(panel);
                               panel.cmdTwoClicks4Level->setFocus(Qt::TabFocusReason);
                               return [] { return game.clickCount == game.clicksToLevel - 2; };
                           }}),
        ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter)),
    [](const auto& info) {
        const Qt::Key key = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + (key == Qt::Key_Space    ? "_Space"
                                                            : key == Qt::Key_Return ? "_Return"
                                                                                    : "_Enter");
    });

using WindowsKeyboard = AccessibilityTest;

TEST_F(WindowsKeyboard, HeldEnterClicksOnceAsAHeldMouseButtonDoes)
{
    frmMain& main = Form<frmMain>();
    Activate(main);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(main.cmdFight, &first);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(main.cmdFight, &repeated);
    }
    EXPECT_EQ(game.clickCount, 1);
}

// ---- Keys answer only what the player has seen ----------------------------------------------

// A dialog that a key brings up, as a player hammering or holding a key brings it up.
struct KeyBrought : NamedCase {
    // Presses Return (and holds it) where that brings the dialog up.
    void (*pressToBringUp)();
    QWidget* (*window)();
    QAbstractButton* (*answer)(); // the button a click answers with
    bool (*answered)();
};

// The message box of these tests, shown as the game shows one, but not modal.
std::unique_ptr<QDialog>& ShownBox()
{
    static std::unique_ptr<QDialog> box;
    return box;
}

class WindowsReadingMoment : public AccessibilityTest,
                             public ::testing::WithParamInterface<KeyBrought> {
  protected:
    // The dialog up, with the keyboard; the widget keys now go to.
    QWidget* BringUp()
    {
        GetParam().pressToBringUp();
        QWidget* window = GetParam().window();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_FALSE(GetParam().answered());
        EXPECT_EQ(QApplication::focusWidget(), GetParam().answer());
        return QApplication::focusWidget();
    }
    // Until the dialog takes keys: its text drawn, and the moment over.
    void WaitForTheMoment()
    {
        const AnswerKeys* keys = GetParam().window()->findChild<AnswerKeys*>();
        ASSERT_NE(keys, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([keys] { return keys->takesKeys(); }, 5000));
    }
    void TearDown() override
    {
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyRelease(focus, Qt::Key_Return);
        ShownBox().reset();
        AccessibilityTest::TearDown();
    }
};

// The X key code of Return on the keyboards X servers emulate.
constexpr xcb_keycode_t ReturnKeyCode = 36;

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, bool repeat, quint32 scanCode = 0)
{
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString(), repeat);
    QApplication::sendEvent(widget, &event);
}

// A key event of the X server, as the game sees it before Qt makes a key event of it.
void XServerSends(uint8_t type, xcb_keycode_t code, xcb_timestamp_t time)
{
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = code;
    event.time = time;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// Brought up by Return on the big button: the click reaches an encounter at level 2, where the
// first event always comes.
void PressFightForTheFirstEvent()
{
    game.level = Events::FirstEventLevel;
    game.eventIndex = Events::None;
    game.encounterCounter = game.encounterInterval - 1;
    Activate(Form<frmMain>());
    SendKey(Form<frmMain>().cmdFight, QEvent::KeyPress, Qt::Key_Return, false);
}

void PressFightForALevel()
{
    game.clickCount = game.clicksToLevel - 1;
    Activate(Form<frmMain>());
    SendKey(Form<frmMain>().cmdFight, QEvent::KeyPress, Qt::Key_Return, false);
}

// Brought up by Return on Yes once the question has been read: the outcome of event 0.
void PressYesForTheNotice()
{
    game.eventIndex = Events::None;
    PresentEvent();
    frmMessages& dialog = Form<frmMessages>();
    Activate(dialog);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            SendKey(dialog.cmdYes, QEvent::KeyPress, Qt::Key_Return, false);
            return game.dialogFace == DialogFace::Notice;
        },
        5000));
}

// "Game Saved!" over the main window, brought up by a Return held there, as the one on the
// menu's word "save" brings it up.
void PressSaveForTheBox()
{
    Activate(Form<frmMain>());
    SendKey(&Form<frmMain>(), QEvent::KeyPress, Qt::Key_Return, false);
    ShownBox().reset(MakeMsgBox(QStringLiteral("Game Saved!"), MsgBoxButtons::OK,
                                QStringLiteral("Clickmonger")));
    ShownBox()->show();
}

bool QuestionAnswered()
{
    return game.dialogFace != DialogFace::Question || !Form<frmMessages>().isVisible();
}

// Space and Enter pressed the moment the dialog is up do nothing; the first one that answers
// comes a reading moment after the dialog came up, however fast the keys come.
TEST_P(WindowsReadingMoment, HammeredKeysWaitForTheReadingMoment)
{
    AnswerKeys::SetMomentLength(AnswerKeys::ReadingMoment);
    QElapsedTimer sinceUp;
    sinceUp.start();
    QWidget* focus = BringUp();
    SendKey(focus, QEvent::KeyRelease, Qt::Key_Return, false);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(focus, key);
        EXPECT_FALSE(GetParam().answered()) << "answered at once by key " << key;
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            return GetParam().answered();
        },
        5000))
        << "a fresh Space never answered";
    EXPECT_GE(sinceUp.elapsed(), AnswerKeys::ReadingMoment);
}

// The key that brought the dialog up, held down: its repeats never answer, before the moment
// or after it, however Qt flags them, and neither does letting it go. Pressed again, it does.
TEST_P(WindowsReadingMoment, HeldKeyNeverAnswers)
{
    QWidget* focus = BringUp();
    for (int i = 0; i < 5; ++i)
        SendKey(focus, QEvent::KeyPress, Qt::Key_Return, true);
    WaitForTheMoment();
    for (int i = 0; i < 5; ++i)
        SendKey(focus, QEvent::KeyPress, Qt::Key_Return, true);
    // X repeats a held key as a release and a press of the same time, which Qt 6.4 at times
    // passes on as a real release and a fresh press.
    XServerSends(XCB_KEY_PRESS, ReturnKeyCode, 1000);
    for (xcb_timestamp_t time = 1660; time < 2000; time += 40) {
        XServerSends(XCB_KEY_RELEASE, ReturnKeyCode, time);
        XServerSends(XCB_KEY_PRESS, ReturnKeyCode, time);
        SendKey(focus, QEvent::KeyRelease, Qt::Key_Return, false, ReturnKeyCode);
        SendKey(focus, QEvent::KeyPress, Qt::Key_Return, false, ReturnKeyCode);
    }
    XServerSends(XCB_KEY_RELEASE, ReturnKeyCode, 2010);
    SendKey(focus, QEvent::KeyRelease, Qt::Key_Return, false, ReturnKeyCode);
    EXPECT_FALSE(GetParam().answered());
    // A held Space's repeats neither.
    for (int i = 0; i < 5; ++i) {
        SendKey(focus, QEvent::KeyPress, Qt::Key_Space, true);
        SendKey(focus, QEvent::KeyRelease, Qt::Key_Space, true);
    }
    EXPECT_FALSE(GetParam().answered());
    // Let go, and pressed again by the player: that answers.
    XServerSends(XCB_KEY_PRESS, ReturnKeyCode, 2150);
    SendKey(focus, QEvent::KeyPress, Qt::Key_Return, false, ReturnKeyCode);
    EXPECT_TRUE(GetParam().answered());
}

TEST_P(WindowsReadingMoment, ClickAnswersAtOnce)
{
    BringUp();
    QTest::mouseClick(GetParam().answer(), Qt::LeftButton);
    EXPECT_TRUE(GetParam().answered());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsReadingMoment,
    ::testing::Values(
        KeyBrought{"Question", PressFightForTheFirstEvent,
                   []() -> QWidget* { return &Form<frmMessages>(); },
                   []() -> QAbstractButton* { return Form<frmMessages>().cmdYes; },
                   QuestionAnswered},
        KeyBrought{"Notice", PressYesForTheNotice,
                   []() -> QWidget* { return &Form<frmMessages>(); },
                   []() -> QAbstractButton* { return Form<frmMessages>().cmdOK; },
                   [] { return !Form<frmMessages>().isVisible(); }},
        KeyBrought{"LevelUp", PressFightForALevel, []() -> QWidget* { return &Form<frmLevelUp>(); },
                   []() -> QAbstractButton* { return Form<frmLevelUp>().cmdOK; },
                   [] { return !Form<frmLevelUp>().isVisible(); }},
        KeyBrought{"MessageBox", PressSaveForTheBox, []() -> QWidget* { return ShownBox().get(); },
                   []() -> QAbstractButton* { return ShownBox()->findChild<QPushButton*>(); },
                   [] { return !ShownBox()->isVisible(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Where the keys go, seen before they go there ------------------------------------------

// How far, in levels a channel, a region may change and still count as unmarked: a region grabbed
// twice with nothing between came out 0 levels apart on Qt's SSE2, SSE4.1 and AVX2 paths, while
// each mark leaves hundreds of pixels beyond 2 (the orb's 296, a word's 850, a plate's 1369), by
// 167 levels and more.
constexpr int kMarkLevels = 2;

QImage Region(QWidget& window, QWidget* control)
{
    return window.grab(control->geometry()).toImage();
}

// Until the dialog takes keys: its text drawn, and the moment over.
bool ReadIt(frmMessages& dialog)
{
    return QTest::qWaitFor([&] { return dialog.answerKeys->takesKeys(); }, 5000);
}

// The quit question up and read, with the keyboard, as Ctrl+Q brings it up.
frmMessages& QuitQuestionRead()
{
    Form<frmMain>().lblQuit_Click();
    frmMessages& dialog = Form<frmMessages>();
    Activate(dialog);
    EXPECT_TRUE(game.quitPending);
    EXPECT_TRUE(ReadIt(dialog));
    return dialog;
}

// A player at the mouse sees no ring on a question; the first key shows where keys go and
// answers nothing, the next answers.
TEST_F(WindowsKeyboard, KeyShowsWhereItGoesBeforeItAnswers)
{
    Activate(Form<frmMain>());
    PlayerAtTheMouse();
    frmMessages& dialog = QuitQuestionRead();
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdYes);
    const QImage unmarked = Region(dialog, dialog.cmdYes);

    QTest::keyClick(dialog.cmdYes, Qt::Key_Return);
    EXPECT_EQ(programEnds, 0) << "Return answered a question with no ring showing";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(Region(dialog, dialog.cmdYes), unmarked);
    QTest::keyClick(dialog.cmdYes, Qt::Key_Return);
    EXPECT_EQ(programEnds, 1);
}

// A question up with the keyboard, for the player at the mouse or at the keys.
frmMessages& QuestionAskedOf(void (*player)())
{
    Activate(Form<frmMain>());
    player();
    ShowQuestion(QStringLiteral("Will you pick it up?"));
    frmMessages& dialog = Form<frmMessages>();
    Activate(dialog);
    return dialog;
}

// A message box draws its default button apart: Return goes where the player sees it go, also
// for a player who came with the mouse.
TEST_F(WindowsKeyboard, MessageBoxTakesReturnOfAPlayerAtTheMouse)
{
    Activate(Form<frmMain>());
    PlayerAtTheMouse();
    const std::unique_ptr<QDialog> box(MakeMsgBox(QStringLiteral("Create a new save game?"),
                                                  MsgBoxButtons::YesNo,
                                                  QStringLiteral("Clickmonger")));
    Activate(*box);
    const AnswerKeys* keys = box->findChild<AnswerKeys*>();
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([keys] { return keys->takesKeys(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialogButtonBox::Yes);
}

// A player at the keys sees the ring as the question comes up.
TEST_F(WindowsKeyboard, PlateWearsItsRingFromTheStartForAPlayerAtTheKeys)
{
    frmMessages& dialog = QuestionAskedOf(PlayerAtTheMouse);
    const QImage unmarked = Region(dialog, dialog.cmdYes);
    dialog.hide();

    QuestionAskedOf(PlayerAtTheKeys);
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdYes);
    const QImage asAsked = Region(dialog, dialog.cmdYes);
    EXPECT_NE(asAsked, unmarked);
    // The ring Tab and Shift+Tab would have put there.
    QTest::keyClick(dialog.cmdYes, Qt::Key_Tab);
    QTest::keyClick(dialog.cmdNo, Qt::Key_Backtab);
    EXPECT_EQ(Region(dialog, dialog.cmdYes), asAsked);
}

TEST_F(WindowsKeyboard, EscapeAnswersNoToTheQuitQuestion)
{
    Activate(Form<frmMain>());
    PlayerAtTheKeys();
    frmMessages& dialog = QuitQuestionRead();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(game.quitPending);
    EXPECT_EQ(programEnds, 0);
}

// Whatever control of the main window Qt had on record, the keys come back to the big button.
TEST_F(WindowsKeyboard, KeysComeBackToTheButtonWhenADialogGoes)
{
    frmMain& main = Form<frmMain>();
    Activate(main);
    PlayerAtTheKeys();
    main.txtMessages->setFocus(Qt::OtherFocusReason);
    game.eventIndex = Events::None;
    PresentEvent();
    frmMessages& dialog = Form<frmMessages>();
    Activate(dialog);
    ASSERT_TRUE(ReadIt(dialog));
    QTest::keyClick(dialog.cmdYes, Qt::Key_Return);
    ASSERT_TRUE(dialog.cmdOK->isVisibleTo(&dialog));
    ASSERT_TRUE(ReadIt(dialog));
    QTest::keyClick(dialog.cmdOK, Qt::Key_Space);
    ASSERT_FALSE(dialog.isVisible());
    Activate(main);
    EXPECT_EQ(QApplication::focusWidget(), main.cmdFight);
}

// The splash comes up with the keys, on its orb: Escape skips it, as Space and Enter do.
TEST_F(WindowsKeyboard, SplashTakesTheKeysAndEscapeSkipsIt)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    splash.tmrLoad->stop();
    EXPECT_EQ(QApplication::focusWidget(), splash.lblSkipLoad);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([] { return game.splashProgress == 100; }, 2000));
}

// ---- The focus mark of a hotspot ------------------------------------------------------------

// The menu strip with one hotspot's box blacked out.
QImage StripAround(frmMain& main, QWidget* hotspot)
{
    QImage strip = main.grab(main.Image1->geometry()).toImage();
    QPainter(&strip).fillRect(hotspot->geometry(), Qt::black);
    return strip;
}

TEST_F(WindowsKeyboard, HotspotShowsAMarkOnlyWhileTheKeyboardFocusesIt)
{
    frmMain& main = Form<frmMain>();
    Activate(main);
    const QImage bareLoad = Region(main, main.lblLoad);
    const QImage bareHelp = Region(main, main.lblHelp);
    const QImage strip = StripAround(main, main.lblLoad);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), main.lblLoad);
    EXPECT_FALSE(ShowAlike(Region(main, main.lblLoad), bareLoad, kMarkLevels));
    EXPECT_TRUE(ShowAlike(StripAround(main, main.lblLoad), strip, kMarkLevels))
        << "the mark strays out of the word's box";

    // A click on the big button takes the focus away, and with it the mark.
    QTest::mouseClick(main.cmdFight, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), main.cmdFight);
    EXPECT_TRUE(ShowAlike(Region(main, main.lblLoad), bareLoad, kMarkLevels));
    // A click on a word runs it and leaves neither the focus nor a mark there.
    QTest::mouseClick(main.lblHelp, Qt::LeftButton, {}, main.lblHelp->rect().center());
    EXPECT_EQ(main.txtMessages->toPlainText(), HelpLine());
    EXPECT_EQ(QApplication::focusWidget(), main.cmdFight);
    EXPECT_TRUE(ShowAlike(Region(main, main.lblHelp), bareHelp, kMarkLevels));
}

TEST_F(WindowsKeyboard, HotspotsLeaveNoTraceWithoutTheKeyboard)
{
    frmMain& main = Form<frmMain>();
    Activate(main);
    // Even holding the focus, given by the game rather than by Tab, a word shows nothing.
    main.lblLoad->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(main.lblLoad->hasFocus());
    const QRect strip(0, 0, 640, 41);
    const QImage shown = main.grab(strip).toImage();
    for (QWidget* hotspot : {main.lblLoad, main.lblSave, main.lblHelp, main.lblQuit})
        hotspot->hide();
    EXPECT_TRUE(ShowAlike(main.grab(strip).toImage(), shown, kMarkLevels));
}

TEST_F(WindowsKeyboard, SplashOrbShowsNoMarkUntilTabIsPressed)
{
    frmSplashScreen& splash = Form<frmSplashScreen>();
    Activate(splash);
    splash.tmrLoad->stop();
    // A window that comes up hands its focus to its only control; no key was pressed.
    splash.lblSkipLoad->clearFocus();
    const QImage bare = Region(splash, splash.lblSkipLoad);
    splash.lblSkipLoad->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(splash.lblSkipLoad->hasFocus());
    EXPECT_TRUE(ShowAlike(Region(splash, splash.lblSkipLoad), bare, kMarkLevels));

    QTest::keyClick(splash.lblSkipLoad, Qt::Key_Tab);
    EXPECT_TRUE(splash.lblSkipLoad->hasFocus());
    EXPECT_FALSE(ShowAlike(Region(splash, splash.lblSkipLoad), bare, kMarkLevels));
    QTest::keyClick(splash.lblSkipLoad, Qt::Key_Space);
    EXPECT_EQ(game.splashProgress, 100);
}

TEST_F(WindowsKeyboard, PlateWearsItsRingOnlyAfterTab)
{
    frmMessages& dialog = QuestionAskedOf(PlayerAtTheMouse);
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdYes);
    // The question comes up as it always did: Yes has the focus and its faint dotted mark.
    const QImage asAsked = Region(dialog, dialog.cmdYes);
    const QImage bareNo = Region(dialog, dialog.cmdNo);

    QTest::keyClick(dialog.cmdYes, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdNo);
    EXPECT_FALSE(ShowAlike(Region(dialog, dialog.cmdNo), bareNo, kMarkLevels));
    QTest::keyClick(dialog.cmdNo, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdYes);
    const QImage ringed = Region(dialog, dialog.cmdYes);
    EXPECT_FALSE(ShowAlike(ringed, asAsked, kMarkLevels));
    EXPECT_TRUE(ShowAlike(Region(dialog, dialog.cmdNo), bareNo, kMarkLevels));
}

TEST_F(WindowsKeyboard, MouseAnswerLeavesNoRingOnTheNotice)
{
    Activate(Form<frmMain>());
    PlayerAtTheMouse();
    frmMessages& dialog = Form<frmMessages>();
    ShowQuestion(QStringLiteral("Will you pick it up?"));
    Activate(dialog);
    ShowNotice(QStringLiteral("It fell apart."));
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdOK);
    const QImage asShown = Region(dialog, dialog.cmdOK);

    // A click on Yes hides the plate under the focus, and Qt hands the focus on to OK as Tab
    // would; no key was pressed, so OK looks as it does for any notice.
    game.eventIndex = -1;
    PresentEvent();
    QTest::mouseClick(dialog.cmdYes, Qt::LeftButton);
    ASSERT_TRUE(dialog.cmdOK->isVisibleTo(&dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdOK);
    EXPECT_TRUE(ShowAlike(Region(dialog, dialog.cmdOK), asShown, kMarkLevels));
}

} // namespace
} // namespace clickmonger::test
