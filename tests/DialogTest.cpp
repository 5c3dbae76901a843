// What the message dialog's answers mean, on the rules alone: quitting, event outcomes and
// effects, the ten-level bonus, the boss reward and the milestone questions with their endings.
// The dialog's window and its buttons: WindowsTest.cpp.
#include "RulesSupport.h"

#include "game/ClickCycle.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/Milestones.h"
#include "game/dialog/ChoiceResolution.h"
#include "game/dialog/MessageDialog.h"

#include <algorithm>
#include <cmath>

namespace clickmonger::test {
namespace {

// The dialog as the windows would show it after the requests so far.
enum class ShownFace { Hidden, Question, Notice };

// Each test begins from a new game. The helpers read the dialog from the records the rules keep in
// game and screens, not from a window.
class DialogTest : public GameRulesTest {
  protected:
    void SetUp() override
    {
        GameRulesTest::SetUp();
        // The tests count on the fresh game: a level of 1 and each of the 30 stats at "0", as the
        // outcome and stale-answer tests check.
        StartNewGame();
    }
    // The index kept is one below event, so Present(23) records 22. The tests then expect the
    // texts of event itself, as the effect cases do with eventTexts[c.event].
    void Present(int event)
    {
        game.eventIndex = static_cast<int16_t>(event - 1);
        PresentEvent();
    }
    // Hidden is decided by screens.dialogShown alone. Once the dialog is shown, any face other
    // than Notice counts as a question.
    ShownFace CurrentFace() const
    {
        if (!screens.dialogShown) return ShownFace::Hidden;
        return game.dialogFace == DialogFace::Notice ? ShownFace::Notice : ShownFace::Question;
    }
    // The text comes from the game record, so these tests need no label or window.
    static QString Text() { return game.dialogText; }
    // Whether the main window was asked to show the stats since the last look.
    bool StatsShownSince(size_t requestsBefore) const
    {
        // The search starts at requestsBefore, so ShowStats requests made before the answer do not
        // count. The cast turns the size into an iterator offset.
        return std::find(screens.requests.begin() + static_cast<long>(requestsBefore),
                         screens.requests.end(), "ShowStats") != screens.requests.end();
    }
};

TEST_F(DialogTest, QuitYesEndsAtOnceAndNoHidesWithoutASound)
{
    // The single scripted draw of 0.0 is what puts sound 101 in audio.ids for the question.
    random.script({0.0});
    AskToQuit();
    EXPECT_TRUE(game.quitPending);
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    EXPECT_EQ(Text(), QStringLiteral("Are you sure about this?"));
    EXPECT_EQ(CurrentFace(), ShownFace::Question);

    // No clears the pending quit and hides the dialog. The sound count staying at 1 shows that no
    // draw was taken for a sound.
    AnswerNo();
    EXPECT_FALSE(game.quitPending);
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    EXPECT_EQ(audio.ids.size(), 1u);

    random.script({0.0});
    AskToQuit();
    AnswerYes();
    EXPECT_EQ(programEnds, 1);
    // The second id comes from the second AskToQuit; the Yes that ends the program adds none.
    EXPECT_EQ(audio.ids.size(), 2u) << "no sound on the Yes";
}

TEST_F(DialogTest, EventReplacesTheQuitQuestionButABossDoesNot)
{
    random.script({0.0});
    AskToQuit();
    Present(3);
    random.script({0.0});
    // This Yes answers event 3, not the quit question: the program goes on and event 3's outcome
    // text is shown.
    AnswerYes();
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(Text(), QStringLiteral("You develop a rash on your elbow."));

    random.script({0.0});
    AskToQuit();
    // After the first boss the quit question is still the one answered, so the Yes ends the
    // program.
    PresentFirstBoss();
    AnswerYes();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(DialogTest, AnswersShowTheOutcomeWithOkAlone)
{
    Present(23);
    random.script({0.0});
    AnswerYes();
    EXPECT_EQ(Text(), QStringLiteral("Incorrect!"));
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);
    EXPECT_EQ(audio.ids, std::vector<int>{139});

    Present(17);
    // The largest double below 1.0 is the highest draw possible. With it, the No on event 17 gives
    // this outcome and sound 149.
    random.script({std::nextafter(1.0, 0.0)});
    AnswerNo();
    EXPECT_EQ(Text(), QStringLiteral(
                          "It transforms into a beautiful princess who kicks you in the teeth!"));
    EXPECT_EQ(audio.ids.back(), 149);

    random.script({0.0});
    // OK after these events hides the dialog and leaves the level at 1, since neither event grants
    // a bonus.
    AnswerOK();
    EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    EXPECT_EQ(game.level, 1);
}

// Stat values are text. A result that is not negative carries a leading space where a minus would
// sit: "3" becomes " 57" and "10" becomes "-36".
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
    // The starting value is written straight into the record, so odd text such as "oops" or " 12"
    // reaches the rules as it stands.
    game.statValues[c.stat] = QString::fromLatin1(c.before);
    Present(c.event);
    random.script({0.0});
    const size_t requestsBefore = screens.requests.size();
    c.yes ? AnswerYes() : AnswerNo();
    EXPECT_EQ(game.statValues[c.stat], QString::fromLatin1(c.after));
    // The main window shows what the record holds (its wiring: WindowsTest.cpp).
    EXPECT_EQ(StatsShownSince(requestsBefore), std::string(c.before) != c.after);
    // The outcome text is the event's Yes or No slot, whether or not the stat changed.
    EXPECT_EQ(Text(), game.eventTexts[c.event][c.yes ? EventText::Yes : EventText::No]);
}

// BoogerYesNothing and NotANumberStays leave the value as it was, so for them no ShowStats request
// is expected.
INSTANTIATE_TEST_SUITE_P(
    Dialog, DialogEffects,
    ::testing::Values(
        EffectCase{"BoogerNo", Events::AltarOfExpansion, false, Stats::BoogerFlinging, "10", "-36"},
        EffectCase{"BoogerYesNothing", Events::AltarOfExpansion, true, Stats::BoogerFlinging, "10",
                   "10"},
        EffectCase{"NostrilYes", Events::FlaskOfCourage, true, Stats::NostrilFlaring, "3", " 57"},
        EffectCase{"NostrilFraction", Events::FlaskOfCourage, true, Stats::NostrilFlaring, "2.5",
                   " 56"},
        EffectCase{"ThumbNo", Events::ElfGoblinHalfling, false, Stats::ThumbWrestling, "17", " 0"},
        EffectCase{"ThumbNoFromNegative", Events::ElfGoblinHalfling, false, Stats::ThumbWrestling,
                   "-5", " 0"},
        EffectCase{"WackyYes", Events::Grail, true, Stats::Wackyness, "5", "-45"},
        EffectCase{"NoseYes", Events::Ring, true, Stats::NoseBlowing, "31", " 1"},
        EffectCase{"PietyNo", Events::AtLevel40, false, Stats::Piety, " 12", "-38"},
        EffectCase{"NotANumberStays", Events::Grail, true, Stats::Wackyness, "oops", "oops"}),
    [](const auto& info) { return std::string(info.param.name); });

// growths is the value that every one of the 30 stats ends at. Normal95 stops at 100 yet expects
// 6, and Impossible at 150 gets neither a level nor a growth.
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
    Present(Events::DustParticle);
    random.script({0.0});
    // The Yes only records the bonus; levels and growths come with the OK.
    AnswerYes();
    EXPECT_TRUE(game.levelBonusPending);
    random.fallback = 0.0; // every step +1, so each stat counts the growths
    AnswerOK();
    EXPECT_EQ(game.level, c.levelAfter);
    EXPECT_FALSE(game.levelBonusPending);
    // Every step drawn at 0.0 adds 1, so each stat equals the number of growths, for example "10"
    // for Normal50.
    EXPECT_EQ(std::vector<QString>(game.statValues.begin(), game.statValues.end()),
              std::vector<QString>(30, QString::number(c.growths)));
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
    Present(Events::DirtClod);
    random.script({0.0});
    // The No on the dirt clod leads to the same bonus here. Capped at 100, it reaches the
    // milestone, which already switches the difficulty to Nightmare.
    AnswerNo();
    random.fallback = 0.0;
    AnswerOK();
    EXPECT_EQ(game.level, 100);
    EXPECT_TRUE(game.milestonePending);
    EXPECT_TRUE(game.modeChangePending);
    EXPECT_EQ(game.difficulty, QStringLiteral("Nightmare"));
}

TEST_F(DialogTest, PendingBonusLapsesWhenAnotherEventCameBetween)
{
    game.level = 20;
    Present(Events::GreatHelm);
    random.script({0.0});
    AnswerYes();
    Present(5);
    // Two draws are scripted, one for the Yes on event 5 and one for the OK that follows.
    random.script({0.0, 0.0});
    AnswerYes();
    // The bonus earned from the great helm lapses because event 5 came in between: the level stays
    // 20.
    AnswerOK();
    EXPECT_EQ(game.level, 20);
    EXPECT_FALSE(game.levelBonusPending);
}

TEST_F(DialogTest, BossRewardAddsTheMissingClickAndTheLevel)
{
    game.level = 99;
    // One click short of 5000: the reward adds that click, so the level rises to 100 and the count
    // starts again at 0.
    game.clicksToLevel = 5000;
    game.clickCount = 4999;
    PresentFirstBoss();
    random.script({0.0});
    AnswerNo();
    EXPECT_EQ(Text(),
              QStringLiteral("Luckily, he died from laughing at what a wimpy goody-two-shoes "
                             "you are. You can continue!"));
    random.fallback = 0.0;
    AnswerOK();
    EXPECT_FALSE(game.bossRewardPending);
    EXPECT_EQ(game.level, 100);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_TRUE(game.milestonePending);
}

// At level 100 with Continue already chosen, the OK keeps both rewards pending and neither raises
// the level nor ends the game.
TEST_F(DialogTest, OkAtAMilestoneLevelKeepsPendingRewards)
{
    game.level = 100;
    game.continueChosen = true;
    game.levelBonusPending = true;
    game.bossRewardPending = true;
    game.eventIndex = Events::DustParticle;
    ShowNotice(QStringLiteral("x"));
    random.script({0.0});
    AnswerOK();
    EXPECT_EQ(game.level, 100);
    EXPECT_TRUE(game.levelBonusPending);
    EXPECT_TRUE(game.bossRewardPending);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DialogTest, AnswerWithNoEventOnRecordHidesAndChangesNothing)
{
    // The indices are one below zero, one past the last event, and the lowest int16_t. Each is
    // outside the event table.
    for (int16_t index : {int16_t{-1}, int16_t{Events::Count}, int16_t{-32768}}) {
        game.eventIndex = index;
        ShowQuestion(QStringLiteral("Stale question"));
        AnswerYes();
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
        ShowQuestion(QStringLiteral("Stale question"));
        AnswerNo();
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
        // The stale answers hide the dialog, and the recorded index stays as it was. Afterwards no
        // sound was played and no stat moved from "0".
        EXPECT_EQ(game.eventIndex, index);
    }
    EXPECT_TRUE(audio.ids.empty());
    EXPECT_EQ(std::vector<QString>(game.statValues.begin(), game.statValues.end()),
              std::vector<QString>(30, QStringLiteral("0")));
}

// ends tells whether the OK ends the program. modeChangeAfter is the expected modeChangePending
// once the question is answered.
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
    // The difficulty matches the milestone being reached: Normal at 100, Nightmare at 200, and
    // Impossible for 201.
    game.difficulty = QString::fromLatin1(c.level == 100   ? "Normal"
                                          : c.level == 200 ? "Nightmare"
                                                           : "Impossible");
    // Starting one level below lets LevelUp itself reach the milestone and raise its flag.
    game.level = static_cast<int16_t>(c.level - 1);
    game.modeChangePending = c.level == 201; // still set from the Yes at 200
    random.fallback = 0.0;
    LevelUp();
    ASSERT_EQ(game.level, c.level);
    AskToContinue(); // the credits window's timer, at the end of the interlude
    EXPECT_EQ(CurrentFace(), ShownFace::Question);

    c.yes ? AnswerYes() : AnswerNo();
    EXPECT_EQ(Text(), QString::fromUtf8(c.reply));
    EXPECT_EQ(game.continueChosen, c.yes);
    EXPECT_EQ(game.modeChangePending, c.modeChangeAfter);
    EXPECT_EQ(CurrentFace(), ShownFace::Notice);

    // Clearing the sounds leaves only the OK's own sound to count.
    audio.ids.clear();
    AnswerOK();
    EXPECT_EQ(programEnds, c.ends ? 1 : 0);
    EXPECT_EQ(audio.ids.size(), 1u) << "a random sound, even when the game ends";
    EXPECT_FALSE(game.milestonePending);
    // When the game ends, the dialog's face is not checked.
    if (!c.ends) {
        EXPECT_EQ(CurrentFace(), ShownFace::Hidden);
    }
}

// Every No ends the game and leaves modeChangePending set. Yes at 100 clears it, Yes at 200 sets
// it, and Yes at 201 ends the game with it cleared.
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
    game.statValues[Stats::BoogerFlinging] = QStringLiteral("50");
    game.eventIndex = Events::AltarOfExpansion;
    game.level = 100;
    game.milestonePending = true;
    ShowQuestion(QStringLiteral("continue?"));
    random.script({0.0});
    const size_t requestsBefore = screens.requests.size();
    AnswerNo();
    // The Altar's No still applies: "50" becomes " 4", the same fall of 46 that takes "10" to
    // "-36" in the effect cases.
    EXPECT_EQ(game.statValues[Stats::BoogerFlinging], QStringLiteral(" 4"));
    EXPECT_TRUE(StatsShownSince(requestsBefore));
    EXPECT_TRUE(Text().startsWith(QStringLiteral("Hey, if you're happy")));
}

TEST_F(DialogTest, OkAtOneHundredBeforeAnyYesEndsTheGame)
{
    game.level = 100;
    // No Yes has been recorded at the milestone, so any OK at level 100 ends the game.
    game.continueChosen = false;
    ShowNotice(QStringLiteral("Something else"));
    random.script({0.0});
    AnswerOK();
    EXPECT_EQ(programEnds, 1);
}

} // namespace
} // namespace clickmonger::test
