// The hero kept between starts: written at the level-ups and at every close short of the
// hero's own end, continued at the next start, never in the player's save file's place.
#include "TestSupport.h"

#include "game/ClickCycle.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/save/SaveCommands.h"
#include "game/save/SaveFile.h"
#include "screens/Forms.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace clickmonger::test {
namespace {

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ClickHere(int times)
{
    for (int i = 0; i < times; ++i)
        Form<frmMain>().cmdFight->click();
}

// Clicks on until the hero reaches the level, as a player would.
void ClickToLevel(int level)
{
    for (int i = 0; i < 100000 && game.level < level; ++i)
        ClickHere(1);
}

bool Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Answers each box by closing the main window, as a player who closes the game while a box
// is open; the box then counts as closed unread.
class ClosingTheGame : public MsgBoxAnswerer {
  public:
    std::vector<QString> texts;
    MsgBoxAnswer answer(const QString& text, MsgBoxButtons buttons, const QString&) override
    {
        texts.push_back(text);
        if (FormExists<frmMain>()) Form<frmMain>().close();
        return buttons == MsgBoxButtons::OK ? MsgBoxAnswer::OK : MsgBoxAnswer::No;
    }
};

class KeptHero : public GameInOwnFolderTest {
  protected:
    QTemporaryDir home;
    QString folder; // not there yet: the first keep makes it

    void SetUp() override
    {
        GameInOwnFolderTest::SetUp();
        ASSERT_TRUE(home.isValid());
        folder = home.path() + "/state/clickmonger";
        SetKeptHeroFolder(folder);
        random.fallback = 0.0;
        StartNewGame();
        Form<frmMain>().show();
    }
    void TearDown() override
    {
        SetKeptHeroFolder({});
        GameInOwnFolderTest::TearDown();
    }

    QString KeptFile() const { return folder + '/' + KeptHeroFileName; }

    // A new process in all but name: no window, the zeroed record, Main's new game and the
    // kept hero over it.
    void NextStart()
    {
        DiscardAllForms();
        game = GameState{};
        SetKeptHeroFolder(folder);
        StartNewGame();
        ContinueKeptHero();
    }

    // The save file's place, the working folder, holds nothing the keeping wrote.
    static QStringList WorkingFolder()
    {
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(KeptHero, QuitQuestionsYesKeepsTheHeroAndTheNextStartContinuesIt)
{
    ClickHere(15);
    Form<frmMain>().lblQuit->click();
    ASSERT_TRUE(Form<frmMessages>().isVisible());
    const SaveData atQuit = CurrentGame();
    Form<frmMessages>().cmdYes->click();
    EXPECT_EQ(programEnds, 1);

    NextStart();
    EXPECT_EQ(game.clickCount, 15);
    EXPECT_EQ(CurrentGame(), atQuit);
    EXPECT_EQ(game.levelDisplay, QStringLiteral("1"));
    EXPECT_EQ(Form<frmMain>().lblName->text(), QStringLiteral("1"));
    EXPECT_EQ(Form<frmMain>().txtMessages->toPlainText(),
              QStringLiteral("Welcome back! Your hero is as you left it. "
                             "Right-click for a new hero."));
    EXPECT_EQ(WorkingFolder(), QStringList());
    EXPECT_TRUE(msgBoxes.boxes.empty());
}

// Every moment the main window can be closed at: the game keeps the hero as it stands then.
struct CloseMoment : NamedCase {
    std::function<void()> reach;    // brings the game to the moment
    std::function<bool()> onScreen; // what the player sees at that moment
};

class KeptHeroAtClose : public KeptHero, public ::testing::WithParamInterface<CloseMoment> {};

TEST_P(KeptHeroAtClose, ClosingTheMainWindowKeepsTheHeroAsItStands)
{
    ClosingTheGame closing;
    GetParam().reach();
    ASSERT_TRUE(GetParam().onScreen());
    const SaveData atClose = CurrentGame();
    if (FormExists<frmMain>()) Form<frmMain>().close();

    NextStart();
    EXPECT_EQ(CurrentGame(), atClose);
    EXPECT_EQ(WorkingFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KeptHeroAtClose,
    ::testing::Values(CloseMoment{"QuitQuestionOpen",
                                  [] {
                                      ClickHere(7);
                                      AskToQuit();
                                  },
                                  [] { return Form<frmMessages>().isVisible(); }},
                      CloseMoment{"LevelUpOpen", [] { ClickHere(23); },
                                  [] {
                                      return Form<frmLevelUp>().isVisible() && game.level == 2 &&
                                             game.clickCount == 23;
                                  }},
                      CloseMoment{"Interlude",
                                  [] {
                                      game.level = 99;
                                      game.clicksToLevel = 5000;
                                      game.clickCount = 4999;
                                      ClickHere(1);
                                      ClickHere(2); // the main window stays live under the level-up
                                      Form<frmLevelUp>().cmdOK->click();
                                  },
                                  [] {
                                      return FormExists<frmCredits>() &&
                                             Form<frmCredits>().isVisible() &&
                                             !Form<frmMain>().isVisible() && game.level == 100;
                                  }},
                      CloseMoment{
                          "DeathNoticeOpen",
                          [] {
                              game.level = 200;
                              game.difficulty = QStringLiteral("Impossible");
                              game.clicksToLevel = 5000;
                              game.clickCount = 4999;
                              ClickHere(3);
                          },
                          [] { return Form<frmLevelUp>().isVisible() && game.level == 201; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A message box is modal: the game is closed from inside it (the task bar, a logout).
TEST_F(KeptHero, ClosingWhileAMessageBoxIsOpenKeepsTheHero)
{
    ClickHere(9);
    ClosingTheGame closing;
    SetMsgBoxAnswerer(&closing);
    const SaveData before = CurrentGame();
    Form<frmMain>().lblSave->click();
    ASSERT_EQ(closing.texts, std::vector<QString>{QStringLiteral("Create a new save game?")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormExists<frmMain>());

    SetMsgBoxAnswerer(&msgBoxes);
    NextStart();
    EXPECT_EQ(CurrentGame(), before);
    EXPECT_EQ(game.clickCount, 9);
    EXPECT_EQ(WorkingFolder(), QStringList());
}

// The hero's own end keeps nothing: the next start is a new hero, as in the original.
struct HeroEnd : NamedCase {
    int level;
    const char* difficulty;
};

class KeptHeroEnds : public KeptHero, public ::testing::WithParamInterface<HeroEnd> {};

TEST_P(KeptHeroEnds, TheOkThatEndsTheGameLeavesNoHeroForTheNextStart)
{
    game.level = static_cast<int16_t>(GetParam().level - 1);
    game.difficulty = QString::fromLatin1(GetParam().difficulty);
    game.clicksToLevel = 5000;
    game.clickCount = 4999;
    ClickHere(1); // the level-up to the end's level is kept, as every level-up
    ASSERT_EQ(game.level, GetParam().level);
    ASSERT_TRUE(QFileInfo::exists(KeptFile()));
    Form<frmLevelUp>().cmdOK->click();
    Form<frmCredits>().Timer1_Timer();
    ASSERT_TRUE(Form<frmMessages>().isVisible());
    Form<frmMessages>().cmdNo->click();
    Form<frmMessages>().cmdOK->click();
    ASSERT_EQ(programEnds, 1);
    EXPECT_FALSE(QFileInfo::exists(KeptFile()));
    // Whatever still closes after the end keeps nothing.
    KeepHeroAtClose();
    EXPECT_FALSE(QFileInfo::exists(KeptFile()));

    NextStart();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_EQ(WorkingFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ends, KeptHeroEnds,
                         ::testing::Values(HeroEnd{"FirstMilestone", 100, "Normal"},
                                           HeroEnd{"SecondMilestone", 200, "Nightmare"},
                                           HeroEnd{"Death", 201, "Impossible"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptHero, AKeptFileThePlayerChangedSurvivesTheHerosEnd)
{
    game.level = 200;
    game.difficulty = QStringLiteral("Impossible");
    game.clicksToLevel = 5000;
    game.clickCount = 4999;
    ClickHere(1);
    ASSERT_TRUE(Put(KeptFile(), "the player's own notes\n"));
    Form<frmLevelUp>().cmdOK->click();
    Form<frmCredits>().Timer1_Timer();
    Form<frmMessages>().cmdNo->click();
    Form<frmMessages>().cmdOK->click();
    ASSERT_EQ(programEnds, 1);
    EXPECT_EQ(Contents(KeptFile()), QByteArray("the player's own notes\n"));
}

// A killed game, and one ended by exit() as a broken X or Wayland connection ends it: the first
// loses the clicks since the last level-up, the second nothing.
struct Ending : NamedCase {
    std::function<void()> end;
    int clickCount; // what the next start finds after 20 clicks (a level-up) and 5 more
    int16_t level;
};

class KeptHeroOfAnEndedProcess : public KeptHero, public ::testing::WithParamInterface<Ending> {};

TEST_P(KeptHeroOfAnEndedProcess, NextStartFindsWhatWasKeptLast)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeepHeroWhenTheProcessExits();
        ClickHere(25);
        GetParam().end();
        _exit(3); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 3);

    NextStart();
    EXPECT_EQ(game.clickCount, GetParam().clickCount);
    EXPECT_EQ(game.level, GetParam().level);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{KeptHeroFileName});
}

INSTANTIATE_TEST_SUITE_P(Processes, KeptHeroOfAnEndedProcess,
                         ::testing::Values(Ending{"KilledNine", [] { raise(SIGKILL); }, 20, 2},
                                           Ending{"ExitCalled", [] { std::exit(1); }, 25, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kept file the game cannot read: a new hero, one word about it after the splash, and the
// file aside under a name not taken yet.
struct Unreadable : NamedCase {
    std::function<bool(const QString&)> make; // puts the unreadable thing at the kept name
    bool isFolder;
};

class KeptHeroUnreadable : public KeptHero, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(KeptHeroUnreadable, ANewHeroStartsAndTheFileIsKeptAside)
{
    DiscardAllForms();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(GetParam().make(KeptFile()));
    // The player's own file of the first name the game would take.
    ASSERT_TRUE(Put(KeptFile() + ".unreadable", "mine"));
    NextStart();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_EQ(Contents(KeptFile() + ".unreadable"), QByteArray("mine"));
    const QString aside = KeptFile() + ".unreadable-2";
    EXPECT_EQ(QFileInfo(aside).isDir(), GetParam().isFolder);
    EXPECT_TRUE(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(KeptFile()));

    SayWhatBecameOfTheKeptHero();
    SayWhatBecameOfTheKeptHero();
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_EQ(msgBoxes.boxes[0].text,
              QStringLiteral("Your hero from last time could not be read, so a new hero "
                             "starts. The file is kept for you as %1.")
                  .arg(aside));

    // The new hero is kept in its place.
    Form<frmMain>().show();
    ClickHere(20);
    NextStart();
    EXPECT_EQ(game.level, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptHeroUnreadable,
    ::testing::Values(
        Unreadable{"Garbage", [](const QString& p) { return Put(p, "not a hero\r\n"); }, false},
        Unreadable{"Empty", [](const QString& p) { return Put(p, ""); }, false},
        Unreadable{"TruncatedHero",
                   [](const QString& p) { return Put(p, SaveFileBytes(CurrentGame())->left(100)); },
                   false},
        Unreadable{"AFolder", [](const QString& p) { return QDir().mkdir(p); }, true},
        Unreadable{"DanglingLink", [](const QString& p) { return QFile::link(p + ".gone", p); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the hero cannot be written the game plays on and says so once.
struct NoKeeping : NamedCase {
    std::function<bool(const QString& folder)> block;
};

class KeptHeroCannotBeWritten : public KeptHero, public ::testing::WithParamInterface<NoKeeping> {};

TEST_P(KeptHeroCannotBeWritten, TheGamePlaysOnAndSaysSoOnce)
{
    ASSERT_TRUE(GetParam().block(folder));
    ClickToLevel(4);
    EXPECT_EQ(game.level, 4);
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_TRUE(msgBoxes.boxes[0].text.startsWith(
        QStringLiteral("Your hero could not be kept for the next start (")))
        << msgBoxes.boxes[0].text.toStdString();
    EXPECT_TRUE(msgBoxes.boxes[0].text.endsWith(QStringLiteral("). The game plays on.")));
    Form<frmMain>().close();
    EXPECT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_EQ(WorkingFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Places, KeptHeroCannotBeWritten,
                         ::testing::Values(NoKeeping{"StateFolderIsAFile",
                                                     [](const QString& f) {
                                                         return QDir().mkpath(
                                                                    QFileInfo(f).path()) &&
                                                                Put(f, "a file of the player's");
                                                     }},
                                           NoKeeping{"AFileAboveIt",
                                                     [](const QString& f) {
                                                         return Put(
                                                             QFileInfo(f).path(),
                                                             "a file where the folder would be");
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptHero, AFullDiskKeepsTheLastHeroWholeAndTheGamePlaysOn)
{
    ClickToLevel(2);
    const QByteArray kept = Contents(KeptFile());
    ASSERT_FALSE(kept.isEmpty());
    {
        FileSizeLimit full(40); // the disk fills up inside line 2
        ClickToLevel(4);
        Form<frmMain>().close();
    }
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(Contents(KeptFile()), kept);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{KeptHeroFileName});
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_TRUE(msgBoxes.boxes[0].text.startsWith(QStringLiteral("Your hero could not be kept")));
    NextStart();
    EXPECT_EQ(game.level, 2);
}

TEST_F(KeptHero, KeepingSwitchedOffWritesNothingAndContinuesNothing)
{
    ClickToLevel(2);
    ASSERT_TRUE(QFileInfo::exists(KeptFile()));
    SetKeptHeroFolder({});
    const QByteArray kept = Contents(KeptFile());
    ClickToLevel(3);
    Form<frmMain>().close();
    EXPECT_EQ(Contents(KeptFile()), kept);
    DiscardAllForms();
    game = GameState{};
    StartNewGame();
    ContinueKeptHero();
    EXPECT_EQ(game.level, 1);
}

} // namespace
} // namespace clickmonger::test
