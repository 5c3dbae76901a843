// The message dialog and what its answers mean: quitting, event outcomes and effects, the
// ten-level bonus, the boss reward and the milestone questions with their endings.
#include "TestSupport.h"

#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/dialog/MessageDialog.h"
#include "screens/Forms.h"
#include "screens/frmCredits.h"
#include "screens/frmLevelUp.h"
#include "screens/frmMain.h"
#include "screens/frmMessages.h"

using namespace clickmonger;

namespace {

frmMessages& Dialog()
{
    return Form<frmMessages>();
}

// The dialog's face, checked to be one of the two it may have.
enum class ShownFace { Hidden, Question, Notice };

ShownFace CurrentFace()
{
    frmMessages& d = Dialog();
    const bool yes = d.cmdYes->isVisibleTo(&d);
    const bool no = d.cmdNo->isVisibleTo(&d);
    const bool ok = d.cmdOK->isVisibleTo(&d);
    EXPECT_TRUE((yes && no && !ok) || (!yes && !no && ok)) << yes << no << ok;
    if (!d.isVisible()) return ShownFace::Hidden;
    return ok ? ShownFace::Notice : ShownFace::Question;
}

QString Text()
{
    return Dialog().lblMessages->text();
}

} // namespace

class DialogTest : public GameTest {
  protected:
    void SetUp() override
    {
        GameTest::SetUp();
        StartNewGame();
        Form<frmMain>().show();
    }
    void Present(int event)
    {
        game.eventIndex = static_cast<int16_t>(event - 1);
        PresentEvent();
    }
};

TEST_F(DialogTest, QuestionAndNoticeFacesNeverShowAllButtonsOrNone)
{
    EXPECT_EQ(Dialog().lblMessages->text(), QStringLiteral("ADSFASDFASDFASDF"));
    EXPECT_FALSE(Dialog().cmdOK->isVisibleTo(&Dialog()));
    ShowQuestion(QStringLiteral("Q"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    ShowNotice(QStringLiteral("N"));
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);
    Dialog().hide();
    ShowQuestion(QStringLiteral("Again"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);
    EXPECT_EQ(Text(), QStringLiteral("Again"));
    EXPECT_TRUE(Dialog().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Dialog().size(), QSize(638, 272));
}

TEST_F(DialogTest, QuitYesEndsAtOnceAndNoHidesWithoutASound)
{
    random.script({0.0});
    Form<frmMain>().lblQuit_Click();
    EXPECT_TRUE(game.quitPending);
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    EXPECT_EQ(Text(), QStringLiteral("Are you sure about this?"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);

    Dialog().cmdNo_Click();
    EXPECT_FALSE(game.quitPending);
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    EXPECT_EQ(audio.ids.size(), 1u);

    random.script({0.0});
    Form<frmMain>().lblQuit_Click();
    Dialog().cmdYes_Click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(audio.ids.size(), 2u) << "no sound on the Yes";
}

TEST_F(DialogTest, EventReplacesTheQuitQuestionButABossDoesNot)
{
    random.script({0.0});
    Form<frmMain>().lblQuit_Click();
    Present(3);
    random.script({0.0});
    Dialog().cmdYes_Click();
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(Text(), QStringLiteral("You develop a rash on your elbow."));

    random.script({0.0});
    Form<frmMain>().lblQuit_Click();
    PresentFirstBoss();
    Dialog().cmdYes_Click();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(DialogTest, AnswersShowTheOutcomeWithOkAlone)
{
    Present(23);
    random.script({0.0});
    Dialog().cmdYes_Click();
    EXPECT_EQ(Text(), QStringLiteral("Incorrect!"));
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);
    EXPECT_EQ(audio.ids, std::vector<int>{139});

    Present(17);
    random.script({std::nextafter(1.0, 0.0)});
    Dialog().cmdNo_Click();
    EXPECT_EQ(Text(), QStringLiteral(
                          "It transforms into a beautiful princess who kicks you in the teeth!"));
    EXPECT_EQ(audio.ids.back(), 149);

    random.script({0.0});
    Dialog().cmdOK_Click();
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    EXPECT_EQ(game.level, 1);
}

struct EffectCase : NamedCase {
    int event;
    bool yes;
    int stat;
    const char* before;
    const char* after;
};

class DialogEffects : public DialogTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(DialogEffects, StatEffectWritesTheSignPosition)
{
    const EffectCase& c = GetParam();
    game.statValues[c.stat] = QString::fromLatin1(c.before);
    Form<frmMain>().ShowStats();
    Present(c.event);
    random.script({0.0});
    c.yes ? Dialog().cmdYes_Click() : Dialog().cmdNo_Click();
    EXPECT_EQ(game.statValues[c.stat], QString::fromLatin1(c.after));
    EXPECT_EQ(Form<frmMain>().lblStatValue[c.stat]->text(), QString::fromLatin1(c.after));
    EXPECT_EQ(Text(), game.eventTexts[c.event][c.yes ? 1 : 3]);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogEffects,
    ::testing::Values(EffectCase{"BoogerNo", 19, false, 11, "10", "-36"},
                      EffectCase{"BoogerYesNothing", 19, true, 11, "10", "10"},
                      EffectCase{"NostrilYes", 27, true, 15, "3", " 57"},
                      EffectCase{"NostrilFraction", 27, true, 15, "2.5", " 56"},
                      EffectCase{"ThumbNo", 30, false, 6, "17", " 0"},
                      EffectCase{"ThumbNoFromNegative", 30, false, 6, "-5", " 0"},
                      EffectCase{"WackyYes", 31, true, 13, "5", "-45"},
                      EffectCase{"NoseYes", 32, true, 7, "31", " 1"},
                      EffectCase{"PietyNo", 33, false, 26, " 12", "-38"},
                      EffectCase{"NotANumberStays", 31, true, 13, "oops", "oops"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BonusCase : NamedCase {
    const char* difficulty;
    int levelBefore;
    int levelAfter;
    int growths;
};

class DialogLevelBonus : public DialogTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(DialogLevelBonus, TenLevelsCappedAtTheMilestone)
{
    const BonusCase& c = GetParam();
    game.difficulty = QString::fromLatin1(c.difficulty);
    game.level = static_cast<int16_t>(c.levelBefore);
    Present(12);
    random.script({0.0});
    Dialog().cmdYes_Click();
    EXPECT_TRUE(game.levelBonusPending);
    random.fallback = 0.0; // every step +1, so each stat counts the growths
    Dialog().cmdOK_Click();
    EXPECT_EQ(game.level, c.levelAfter);
    EXPECT_FALSE(game.levelBonusPending);
    EXPECT_EQ(StatTexts(), std::vector<QString>(30, QString::number(c.growths)));
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogLevelBonus,
                         ::testing::Values(BonusCase{"Normal50", "Normal", 50, 60, 10},
                                           BonusCase{"Normal90", "Normal", 90, 100, 10},
                                           BonusCase{"Normal95", "Normal", 95, 100, 6},
                                           BonusCase{"Nightmare150", "Nightmare", 150, 160, 10},
                                           BonusCase{"Nightmare195", "Nightmare", 195, 200, 6},
                                           BonusCase{"ImpossibleNone", "Impossible", 150, 150, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, BonusAtNinetyFiveStartsTheMilestone)
{
    game.level = 95;
    Present(4);
    random.script({0.0});
    Dialog().cmdNo_Click();
    random.fallback = 0.0;
    Dialog().cmdOK_Click();
    EXPECT_EQ(game.level, 100);
    EXPECT_TRUE(game.milestonePending);
    EXPECT_TRUE(game.modeChangePending);
    EXPECT_EQ(game.difficulty, QStringLiteral("Nightmare"));
}

TEST_F(DialogTest, PendingBonusLapsesWhenAnotherEventCameBetween)
{
    game.level = 20;
    Present(26);
    random.script({0.0});
    Dialog().cmdYes_Click();
    Present(5);
    random.script({0.0, 0.0});
    Dialog().cmdYes_Click();
    Dialog().cmdOK_Click();
    EXPECT_EQ(game.level, 20);
    EXPECT_FALSE(game.levelBonusPending);
}

TEST_F(DialogTest, BossRewardAddsTheMissingClickAndTheLevel)
{
    game.level = 99;
    game.clicksToLevel = 5000;
    game.clickCount = 4999;
    PresentFirstBoss();
    random.script({0.0});
    Dialog().cmdNo_Click();
    EXPECT_EQ(Text(),
              QStringLiteral("Luckily, he died from laughing at what a wimpy goody-two-shoes "
                             "you are. You can continue!"));
    random.fallback = 0.0;
    Dialog().cmdOK_Click();
    EXPECT_FALSE(game.bossRewardPending);
    EXPECT_EQ(game.level, 100);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_TRUE(game.milestonePending);
}

TEST_F(DialogTest, OkAtAMilestoneLevelKeepsPendingRewards)
{
    game.level = 100;
    game.continueChosen = true;
    game.levelBonusPending = true;
    game.bossRewardPending = true;
    game.eventIndex = 12;
    ShowNotice(QStringLiteral("x"));
    random.script({0.0});
    Dialog().cmdOK_Click();
    EXPECT_EQ(game.level, 100);
    EXPECT_TRUE(game.levelBonusPending);
    EXPECT_TRUE(game.bossRewardPending);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DialogTest, AnswerWithNoEventOnRecordHidesAndChangesNothing)
{
    for (int16_t index : {int16_t{-1}, int16_t{36}, int16_t{-32768}}) {
        game.eventIndex = index;
        ShowQuestion(QStringLiteral("Stale question"));
        Dialog().cmdYes_Click();
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
        ShowQuestion(QStringLiteral("Stale question"));
        Dialog().cmdNo_Click();
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
        EXPECT_EQ(game.eventIndex, index);
    }
    EXPECT_TRUE(audio.ids.empty());
    EXPECT_EQ(StatTexts(), std::vector<QString>(30, QStringLiteral("0")));
}

struct MilestoneCase : NamedCase {
    int level;
    bool yes;
    const char* reply;
    bool ends;
    bool modeChangeAfter;
};

class DialogMilestone : public DialogTest, public ::testing::WithParamInterface<MilestoneCase> {};

// From the level-up that reaches the milestone through the credits' question to the OK.
TEST_P(DialogMilestone, AnswerThenOk)
{
    const MilestoneCase& c = GetParam();
    game.difficulty = QString::fromLatin1(c.level == 100   ? "Normal"
                                          : c.level == 200 ? "Nightmare"
                                                           : "Impossible");
    game.level = static_cast<int16_t>(c.level - 1);
    game.modeChangePending = c.level == 201; // still set from the Yes at 200
    random.fallback = 0.0;
    LevelUp();
    ASSERT_EQ(game.level, c.level);
    Form<frmCredits>().Timer1_Timer();
    EXPECT_EQ(CurrentFace(), ShownFace::Question);

    c.yes ? Dialog().cmdYes_Click() : Dialog().cmdNo_Click();
    EXPECT_EQ(Text(), QString::fromUtf8(c.reply));
    EXPECT_EQ(game.continueChosen, c.yes);
    EXPECT_EQ(game.modeChangePending, c.modeChangeAfter);
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);

    audio.ids.clear();
    Dialog().cmdOK_Click();
    EXPECT_EQ(programEnds, c.ends ? 1 : 0);
    EXPECT_EQ(audio.ids.size(), 1u) << "a random sound, even when the game ends";
    EXPECT_FALSE(game.milestonePending);
    if (!c.ends) {
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogMilestone,
    ::testing::Values(
        MilestoneCase{"Yes100", 100, true, "Your stats will be the stuff of legend!!!", false,
                      false},
        MilestoneCase{"No100", 100, false,
                      "Hey, if you're happy being known as \"The Pansy Loser with the Low Stats\", "
                      "that's fine with me.",
                      true, true},
        MilestoneCase{"Yes200", 200, true,
                      "But the odds are, uh... oh, alright. If you really want to.", false, true},
        MilestoneCase{
            "No200", 200, false,
            "Yeah, most great heroes scamper away like frightened bunnies when the odds get tough.",
            true, true},
        MilestoneCase{"Yes201", 201, true,
                      "It appears that due to your severe case of death, you can't move or think! "
                      "I guess your game is over, sorry...",
                      true, false},
        MilestoneCase{"No201", 201, false, "What a wimp!", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogTest, MilestoneNoStillAppliesTheLastEventsNoEffect)
{
    game.statValues[11] = QStringLiteral("50");
    game.eventIndex = 19;
    game.level = 100;
    game.milestonePending = true;
    ShowQuestion(QStringLiteral("continue?"));
    random.script({0.0});
    Dialog().cmdNo_Click();
    EXPECT_EQ(Form<frmMain>().lblStatValue[11]->text(), QStringLiteral(" 4"));
    EXPECT_TRUE(Text().startsWith(QStringLiteral("Hey, if you're happy")));
}

TEST_F(DialogTest, OkAtOneHundredBeforeAnyYesEndsTheGame)
{
    game.level = 100;
    game.continueChosen = false;
    ShowNotice(QStringLiteral("Something else"));
    random.script({0.0});
    Dialog().cmdOK_Click();
    EXPECT_EQ(programEnds, 1);
}
