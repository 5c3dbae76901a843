// The main window's own menu and the settings it remembers: the sound switch and its M key, the
// volume, keeping the hero, a new hero, the keys and what the game is.
#include "TestSupport.h"

#include "ClickmongerVersion.h"
#include "game/ClickCycle.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/SoundChoosers.h"
#include "screens/Forms.h"
#include "screens/PlayerSettings.h"
#include "screens/ScreenModel.h"
#include "screens/frmMain.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTest>

namespace clickmonger::test {
namespace {

class PlayerMenu : public GameInOwnFolderTest {
  protected:
    QTemporaryDir config;
    QTemporaryDir state;

    void SetUp() override
    {
        GameInOwnFolderTest::SetUp();
        ASSERT_TRUE(config.isValid() && state.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        random.fallback = 0.0; // every click may sound: 1 of 10 is within the three of ten
        StartNewGame();
        ApplyPlayerSettings();
        // The window's keys (M, Shift+F10) reach only the active window.
        ShowInFront(&Form<frmMain>());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form<frmMain>()));
    }
    void TearDown() override
    {
        SwitchSound(true);
        SetKeptHeroFolder({});
        qunsetenv("XDG_STATE_HOME");
        GameInOwnFolderTest::TearDown();
    }

    static QMenu* Menu() { return Form<frmMain>().mainMenu; }
    static QAction* Item(const char* name)
    {
        return Menu()->findChild<QAction*>(QString::fromLatin1(name));
    }
    // What a start reads back of the settings, the rules' switches put back first.
    static void Restart()
    {
        SwitchSound(true);
        SetKeptHeroFolder({});
        ApplyPlayerSettings();
    }
    int ClicksWithSound(int clicks)
    {
        audio.ids.clear();
        for (int i = 0; i < clicks; ++i)
            Form<frmMain>().cmdFight->click();
        return static_cast<int>(audio.ids.size());
    }
};

TEST_F(PlayerMenu, MSwitchesTheSoundOffAndOnAndTheStartRemembersIt)
{
    ASSERT_TRUE(SoundOnSetting());
    ASSERT_GT(ClicksWithSound(8), 0);
    const int drawsWithSound = random.draws;
    game = GameState{};
    StartNewGame();

    QTest::keyClick(&Form<frmMain>(), Qt::Key_M);
    EXPECT_FALSE(SoundSwitchedOn());
    EXPECT_EQ(audio.stops, 1); // the output lets go of the server
    EXPECT_EQ(ClicksWithSound(8), 0);
    // The choosers drew as they always do: the same eight clicks play the same, only silent.
    EXPECT_EQ(random.draws, drawsWithSound);

    Restart();
    EXPECT_FALSE(SoundSwitchedOn());
    EXPECT_EQ(ClicksWithSound(8), 0);

    QTest::keyClick(&Form<frmMain>(), Qt::Key_M);
    EXPECT_TRUE(SoundSwitchedOn());
    EXPECT_GT(ClicksWithSound(8), 0);
    Restart();
    EXPECT_TRUE(SoundSwitchedOn());
}

TEST_F(PlayerMenu, VolumeGoesToTheOutputAndIsRemembered)
{
    EXPECT_EQ(audio.volume, 100);
    QMenu* volume = Menu()->findChild<QMenu*>(QStringLiteral("volume"));
    ASSERT_NE(volume, nullptr);
    QStringList steps;
    for (QAction* step : volume->actions())
        steps << step->text();
    EXPECT_EQ(steps, (QStringList{"100%", "75%", "50%", "25%"}));
    volume->actions()[2]->trigger();
    EXPECT_EQ(audio.volume, 50);
    audio.volume.reset();
    Restart();
    EXPECT_EQ(audio.volume, 50);
    emit volume->aboutToShow();
    EXPECT_TRUE(volume->actions()[2]->isChecked());
    EXPECT_FALSE(volume->actions()[0]->isChecked());
}

TEST_F(PlayerMenu, RightClickMenuKeyAndShiftF10OpenIt)
{
    frmMain& main = Form<frmMain>();
    QStringList items;
    for (QAction* item : Menu()->actions())
        if (!item->isSeparator()) items << item->text();
    EXPECT_EQ(items, (QStringList{"&Sound", "&Volume", "&Keep my hero between starts",
                                  "&New hero...", "K&eys", "&About Clickmonger"}));
    EXPECT_EQ(Menu()->parent(), &main);

    QContextMenuEvent click(QContextMenuEvent::Mouse, {100, 100},
                            main.mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(main.lblStatValue[3], &click);
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_TRUE(Item("sound")->isChecked());
    EXPECT_TRUE(Item("keepHero")->isChecked());
    Menu()->hide();

    QTest::keyClick(&main, Qt::Key_F10, Qt::ShiftModifier);
    // QTest's Shift would stay held for the tests after this one.
    QTest::keyRelease(main.windowHandle(), Qt::Key_Shift);
    EXPECT_TRUE(Menu()->isVisible());
    Menu()->hide();

    // The menu key: the X11 and Wayland platforms turn it into this event for the widget with
    // the keys (Qt's offscreen platform does not).
    QContextMenuEvent key(QContextMenuEvent::Keyboard, main.cmdFight->rect().center(),
                          main.cmdFight->mapToGlobal(main.cmdFight->rect().center()));
    QApplication::sendEvent(main.cmdFight, &key);
    EXPECT_TRUE(Menu()->isVisible());
    Menu()->hide();
}

TEST_F(PlayerMenu, KeepingTheHeroSwitchedOffAndOnIsRemembered)
{
    const QString kept = state.path() + "/clickmonger/" + KeptHeroFileName;
    Item("keepHero")->setChecked(false);
    EXPECT_FALSE(KeepingHero());
    for (int i = 0; i < 25; ++i)
        Form<frmMain>().cmdFight->click();
    EXPECT_FALSE(QFileInfo::exists(kept));
    Restart();
    EXPECT_FALSE(KeepingHero());

    Item("keepHero")->setChecked(true);
    EXPECT_TRUE(QFileInfo::exists(kept)); // the hero as it stands, at once
    Restart();
    EXPECT_TRUE(KeepingHero());
}

TEST_F(PlayerMenu, NewHeroAsksAndStartsAfresh)
{
    const QString welcome = Form<frmMain>().txtMessages->toPlainText();
    for (int i = 0; i < 25; ++i)
        Form<frmMain>().cmdFight->click();
    ASSERT_EQ(game.level, 2);
    msgBoxes.answers = {MsgBoxAnswer::No, MsgBoxAnswer::Yes};
    Item("newHero")->trigger();
    EXPECT_EQ(game.level, 2);
    Item("newHero")->trigger();
    ASSERT_EQ(msgBoxes.boxes.size(), 2u);
    EXPECT_EQ(
        msgBoxes.boxes[0].text,
        QStringLiteral("Start a new hero? The hero you have now is gone, unless you saved it."));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_EQ(game.clicksToLevel, 20);
    const frmMain& main = Form<frmMain>();
    EXPECT_EQ(main.lblName->text(), QStringLiteral("1"));
    EXPECT_EQ(main.lblStatValue[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(main.txtMessages->toPlainText(), welcome);

    // The next start continues the new hero, not the old one.
    DiscardAllForms();
    game = GameState{};
    StartNewGame();
    Restart();
    ContinueKeptHero();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.clickCount, 0);
}

TEST_F(PlayerMenu, KeysAndAboutSayWhatTheyShould)
{
    Item("keys")->trigger();
    Item("about")->trigger();
    ASSERT_EQ(msgBoxes.boxes.size(), 2u);
    for (const char* key : {"Ctrl+O", "Ctrl+S", "F1", "Ctrl+Q", "M", "Shift+F10", "Tab"})
        EXPECT_TRUE(msgBoxes.boxes[0].text.contains(QString::fromLatin1(key))) << key;
    EXPECT_EQ(msgBoxes.boxes[1].title, QStringLiteral("About Clickmonger"));
    EXPECT_TRUE(msgBoxes.boxes[1].text.contains(QStringLiteral(CLICKMONGER_VERSION)));
    EXPECT_TRUE(msgBoxes.boxes[1].text.contains(QStringLiteral("MIT License")));
}

} // namespace
} // namespace clickmonger::test
