// The game rules with scripted draws: the click cycle, stat growth and levels, the encounter
// roll, narration and the order of events.
#include "RulesSupport.h"

#include "game/ClickCycle.h"
#include "game/Encounters.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/Milestones.h"
#include "game/Program.h"
#include "game/Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace clickmonger::test {
namespace {

// Short readers of the shared game state, so each test reads what the rules left there after a
// step.
QString Messages()
{
    return game.message;
}

// One whole click cycle of the rules.
void Click()
{
    RunClickCycle();
}

QString Announcement()
{
    return game.announcement;
}

QString Question()
{
    return game.dialogText;
}

// Copies the stat cells into a vector, so that all 30 can be compared in one expectation.
std::vector<QString> StatTexts()
{
    return {game.statValues.begin(), game.statValues.end()};
}

using RulesClickCycle = GameRulesTest;

TEST_F(RulesClickCycle, FirstClickGreetsWithARandomSound)
{
    // The scripted 0.0 is the greeting's sound draw, and it picks sound 101.
    StartNewGame();
    random.script({0.0});
    Click();
    EXPECT_EQ(game.clickCount, 1);
    EXPECT_EQ(game.encounterCounter, 1);
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    EXPECT_EQ(Messages(), QStringLiteral("Great click! Keep Clicking!"));
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(std::count(screens.requests.begin(), screens.requests.end(), "ShowLevelUp"), 0);
}

TEST_F(RulesClickCycle, TwentiethClickRaisesTheLevel)
{
    StartNewGame();
    // Count 19 plus this click reaches the first level's price of 20; the new threshold is 20 +
    // 40, the price of level 2.
    game.clickCount = 19;
    game.encounterCounter = 5;
    // Two draws for each of the thirty stats: the step and its loss chance.
    random.scriptMany(0.0, 60); // thirty steps of 1, never negative
    random.script({0.0});       // the level-up's choice sound
    Click();
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.clickCount, 20);
    EXPECT_EQ(game.clicksToLevel, 60);
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(audio.ids, std::vector<int>{139});
    EXPECT_EQ(game.levelDisplay, QStringLiteral(" 2"));
    EXPECT_EQ(Announcement(),
              QStringLiteral("Wow! You have raised a level! You are now level  2!!!"));
    EXPECT_TRUE(screens.levelUpShown);
    EXPECT_EQ(StatTexts(), std::vector<QString>(30, QStringLiteral("1")));
}

TEST_F(RulesClickCycle, EleventhClickRollsAndGetsNoClickSound)
{
    StartNewGame();
    game.clickCount = 10;
    game.encounterCounter = 10;
    // A counter of 10 makes this click roll and reset it to 0; the three draws are the roll, the
    // place and its adjective.
    random.script({0.95, 0.0, 0.0}); // roll 20: a location line, no sound
    Click();
    EXPECT_EQ(game.encounterCounter, 0);
    EXPECT_EQ(Messages(), QStringLiteral("You have entered a filthy wigwam!"));
    EXPECT_TRUE(audio.ids.empty());
    EXPECT_EQ(random.draws, 3) << "the click sound drew nothing after the roll";
}

TEST_F(RulesClickCycle, RollAndFirstClickOnOneClickLeaveTheGreeting)
{
    StartNewGame();
    game.encounterCounter = 10;
    // Five draws for the narration (roll, colour, sound, entry, cheer), then the sixth for the
    // greeting's sound; the greeting then replaces the narration line.
    random.script({0.0, 0.0, 0.0, 0.0, 0.0, 0.0}); // narration, then the greeting's sound
    Click();
    EXPECT_EQ(Messages(), QStringLiteral("Great click! Keep Clicking!"));
    EXPECT_EQ(audio.ids, (std::vector<int>{101, 101}));
}

TEST_F(RulesClickCycle, ClickSoundChanceIsThreeInTen)
{
    StartNewGame();
    game.clickCount = 5;
    game.encounterCounter = 3;
    // 0.2999 sounds and its second draw picks 101, while 0.3 is silent: a sound comes only when
    // the draw is below 0.3.
    random.script({0.2999, 0.0});
    Click();
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    random.script({0.3});
    Click();
    EXPECT_EQ(audio.ids.size(), 1u);
}

TEST_F(RulesClickCycle, ClickThatBringsTheCountToOneNeverLevelsUp)
{
    StartNewGame();
    // Neither the click that brings the count to the threshold of 1 nor the one after it raises
    // the level.
    game.clicksToLevel = 1;
    random.fallback = 0.5;
    Click();
    Click();
    EXPECT_EQ(game.level, 1);
    EXPECT_EQ(game.clickCount, 2);
}

TEST_F(RulesClickCycle, CountsThatWouldOverflowAreRefusedAndLeftAsTheyWere)
{
    StartNewGame();
    // When either count would overflow, the cycle leaves both as they were and shows one box; the
    // second half sets the other count to its limit to check the same.
    game.clickCount = std::numeric_limits<int32_t>::max();
    game.encounterCounter = 4;
    Click();
    EXPECT_EQ(game.clickCount, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(game.encounterCounter, 4);
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);

    game.clickCount = 3;
    game.encounterCounter = std::numeric_limits<int16_t>::max();
    Click();
    EXPECT_EQ(game.clickCount, 3);
    EXPECT_EQ(msgBoxes.boxes.size(), 2u);
}

// Plays a whole game by clicking alone, from level 1 to the death, and checks every level's
// price in clicks and where the bosses came.
TEST_F(RulesClickCycle, WholeGameFollowsTheClicksPerLevelTable)
{
    StartNewGame();
    // 0.95 rolls 20, a location line, and is above the 0.3 click-sound chance.
    random.fallback = 0.95; // every roll a location line, no click sounds
    // Indexed by level, from 1 to 201, so 202 cells.
    std::vector<int> clicksForLevel(202, 0);
    std::vector<std::pair<int, int>> bosses; // (level, clicks missing to the next level)
    int clicks = 0;
    // The cap stops a game that never ends; the table's prices add up to 12871 clicks.
    while (game.level < 201 && clicks < 20000) {
        const int level = game.level;
        const bool bossBefore = game.bossRewardPending;
        Click();
        ++clicks;
        ++clicksForLevel[level];
        // A boss shows on the click that sets bossRewardPending; clearing the flag lets the second
        // boss be seen the same way.
        if (!bossBefore && game.bossRewardPending) {
            bosses.emplace_back(level, game.clicksToLevel - game.clickCount);
            game.bossRewardPending = false;
        }
        // No single click may raise two levels.
        ASSERT_LE(game.level, level + 1);
    }
    ASSERT_EQ(game.level, 201);
    // Level 100 costs 40 because Nightmare starts over at a threshold of 40; level 200 costs 1
    // because Impossible starts at count 1 of 2.
    auto expected = [](int level) {
        if (level == 1) return 20;
        if (level <= 10) return 40;
        if (level <= 30) return 50;
        if (level <= 60) return 60;
        if (level <= 99) return 70;
        if (level == 100) return 40;
        if (level <= 110) return 50;
        if (level <= 130) return 60;
        if (level <= 160) return 70;
        if (level <= 199) return 80;
        return 1;
    };
    for (int level = 1; level <= 200; ++level)
        EXPECT_EQ(clicksForLevel[level], expected(level)) << "level " << level;
    // One click still missing: the boss came on the second-to-last click of levels 99 and 199.
    EXPECT_EQ(bosses, (std::vector<std::pair<int, int>>{{99, 1}, {199, 1}}));
    EXPECT_EQ(Announcement(), QStringLiteral("You trip and fall face-first into a giant meat "
                                             "grinder / black plague cultivator / acid pit! You "
                                             "are extremely dead!"));
    EXPECT_EQ(game.levelDisplay, QStringLiteral(" 201"));
}

TEST_F(RulesClickCycle, BossComesOnlyAtNinetyNineAndOneNinetyNine)
{
    StartNewGame();
    random.fallback = 0.95;
    for (int level : {98, 99, 100, 198, 199, 200}) {
        game.level = static_cast<int16_t>(level);
        // Two clicks short of the threshold, so this click leaves exactly the one missing click at
        // which a boss comes.
        game.clicksToLevel = 500;
        game.clickCount = 498;
        game.bossRewardPending = false;
        // Index 3 stands for an event left as it was on the levels that have no boss.
        game.eventIndex = 3;
        Click();
        const bool boss = level == 99 || level == 199;
        EXPECT_EQ(game.bossRewardPending, boss) << level;
        EXPECT_EQ(game.eventIndex,
                  boss ? (level == 99 ? Events::FirstBoss : Events::SecondBoss) : 3)
            << level;
    }
    // The question left is the boss of level 199, the last one clicked.
    EXPECT_EQ(Question(), QStringLiteral("You stand before Evilor, the Boss. Will you kill him?"));
}

struct StepCase {
    double r;
    int step;
};

class RulesStatStep : public GameRulesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RulesStatStep, StepRoundsHalfToEvenFromOneToSix)
{
    // The second draw, 0.0, is the loss chance's draw, which a loss chance of 0 never turns.
    random.script({GetParam().r, 0.0});
    EXPECT_EQ(RandomStatStep(1, 5, 0), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesStatStep,
                         ::testing::Values(StepCase{0.0, 1}, StepCase{0.05, 1}, StepCase{0.15, 2},
                                           StepCase{0.35, 3}, StepCase{0.5, 4}, StepCase{0.55, 4},
                                           StepCase{0.75, 5}, StepCase{0.95, 6},
                                           StepCase{std::nextafter(1.0, 0.0), 6}));

TEST_F(GameRulesTest, RulesStatStepTurnsNegativeOnlyWhenTheLossChanceReachesTheDraw)
{
    // A step turns negative when t does not exceed the loss chance: 49 against 50 gives -4, and 51
    // keeps +4.
    random.script({0.5, 0.48}); // t = 49
    EXPECT_EQ(RandomStatStep(1, 5, 50), -4);
    random.script({0.5, 0.5}); // t = 51
    EXPECT_EQ(RandomStatStep(1, 5, 50), 4);
    random.script({0.5, 0.0}); // t = 1: a loss chance of 0 never turns a step
    EXPECT_EQ(RandomStatStep(1, 5, 0), 4);
}

TEST_F(GameRulesTest, RulesGrowStatsWritesPlainDecimalAndSkipsCellsThatAreNoNumber)
{
    StartNewGame();
    game.statValues[0] = QStringLiteral(" 12");
    game.statValues[1] = QStringLiteral("-40");
    game.statValues[2] = QStringLiteral("banana");
    // A draw of 0.5 gives a step of 4 and a t of 51.
    random.scriptMany(0.5, 60); // steps of 4
    GrowStats();
    // One reseed for the whole growth, not one for each stat.
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(game.statValues[0], QStringLiteral("16"));
    EXPECT_EQ(game.statValues[1], QStringLiteral("-36"));
    // A cell that does not read as a number keeps its text, and the cells after it still grow.
    EXPECT_EQ(game.statValues[2], QStringLiteral("banana"));
    // The last cell grows from 0 to 4, as the level-up's cells grow from 0 to 1.
    EXPECT_EQ(game.statValues[29], QStringLiteral("4"));
    EXPECT_EQ(screens.requests, std::vector<std::string>{"ShowStats"});
}

// One level-up in a difficulty band: thresholdAfter is 1000 plus the price added, and stays 1000
// when the band does not apply.
struct LevelCase : NamedCase {
    const char* difficulty;
    int levelBefore;
    int thresholdAfter;       // from 1000
    const char* bandCheck;    // "" when none
    const char* announcement; // "" when the dialog does not come
};

class RulesLevelUp : public GameRulesTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RulesLevelUp, BandsMoveTheThresholdOrComplain)
{
    const LevelCase& c = GetParam();
    StartNewGame();
    game.difficulty = QString::fromLatin1(c.difficulty);
    game.level = static_cast<int16_t>(c.levelBefore);
    game.clicksToLevel = 1000;
    random.fallback = 0.0;
    LevelUp();
    EXPECT_EQ(game.level, c.levelBefore + 1);
    EXPECT_EQ(game.clicksToLevel, c.thresholdAfter);
    // The expected text is the SignPosition form of the new level: 10 gives " 10".
    EXPECT_EQ(game.levelDisplay, (c.levelBefore + 1 < 0 ? QString() : QStringLiteral(" ")) +
                                     QString::number(c.levelBefore + 1));
    // An empty text marks the case where nothing is expected, tested by its first character.
    if (*c.bandCheck) {
        ASSERT_EQ(msgBoxes.boxes.size(), 1u);
        EXPECT_EQ(msgBoxes.boxes[0].text, QString::fromLatin1(c.bandCheck));
        EXPECT_EQ(msgBoxes.boxes[0].title, QStringLiteral("Clickmonger"));
    } else {
        EXPECT_TRUE(msgBoxes.boxes.empty());
    }
    if (*c.announcement) {
        EXPECT_EQ(Announcement(), QString::fromLatin1(c.announcement));
    } else {
        EXPECT_FALSE(screens.levelUpShown);
    }
}

// An in-band level adds its price; a level outside the band of its difficulty keeps the threshold
// and shows a complaint, still raising the level; "normal" in lower case and a level below zero
// move no threshold and complain of nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, RulesLevelUp,
    ::testing::Values(LevelCase{"Normal9", "Normal", 9, 1040, "",
                                "Wow! You have raised a level! You are now level  10!!!"},
                      LevelCase{"Normal10", "Normal", 10, 1050, "",
                                "Wow! You have raised a level! You are now level  11!!!"},
                      LevelCase{"Normal30", "Normal", 30, 1060, "",
                                "Wow! You have raised a level! You are now level  31!!!"},
                      LevelCase{"Normal60", "Normal", 60, 1070, "",
                                "Wow! You have raised a level! You are now level  61!!!"},
                      LevelCase{"Normal150", "Normal", 150, 1000,
                                "Error caught in LevelUp! Normal difficulty should be for levels "
                                "below 100! Passed level  150!",
                                "Wow! You have raised a level! You are now level  151!!!"},
                      LevelCase{"Nightmare50", "Nightmare", 50, 1000,
                                "Error caught in LevelUp! Nightmare difficulty should be for "
                                "levels above 100! Passed level  50!",
                                "Wow! You have raised a level! You are now level  51!!!"},
                      LevelCase{"Nightmare100", "Nightmare", 100, 1050, "",
                                "Wow! You have raised a level! You are now level  101!!!"},
                      LevelCase{"Nightmare110", "Nightmare", 110, 1060, "",
                                "Wow! You have raised a level! You are now level  111!!!"},
                      LevelCase{"Nightmare130", "Nightmare", 130, 1070, "",
                                "Wow! You have raised a level! You are now level  131!!!"},
                      LevelCase{"Nightmare160", "Nightmare", 160, 1080, "",
                                "Wow! You have raised a level! You are now level  161!!!"},
                      LevelCase{"Nightmare250", "Nightmare", 250, 1000,
                                "Error caught in LevelUp! Nightmare difficulty should be for "
                                "levels above 100! Passed level  250!",
                                ""},
                      LevelCase{"LowerCaseNormal", "normal", 20, 1000, "",
                                "Wow! You have raised a level! You are now level  21!!!"},
                      LevelCase{"NormalBelowZero", "Normal", -1, 1000, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRulesTest, RulesLevelOneHundredStartsNightmare)
{
    // Crossing from 99 to 100 resets the count to 0, sets the threshold to 40 and switches to
    // Nightmare, with both pending flags set for the screens.
    StartNewGame();
    game.level = 99;
    game.clickCount = 4000;
    game.clicksToLevel = 4000;
    random.fallback = 0.0;
    LevelUp();
    EXPECT_EQ(game.level, 100);
    EXPECT_EQ(game.clickCount, 0);
    EXPECT_EQ(game.clicksToLevel, 40);
    EXPECT_EQ(game.difficulty, QStringLiteral("Nightmare"));
    EXPECT_TRUE(game.milestonePending);
    EXPECT_TRUE(game.modeChangePending);
    EXPECT_EQ(Announcement(), QStringLiteral("Amazing. You have reached level 100 and earned the "
                                             "title of... CLICKMONGER!"));
    EXPECT_EQ(game.levelDisplay, QStringLiteral(" 100"));
}

TEST_F(GameRulesTest, RulesLevelTwoHundredStartsImpossibleAndTheNextKills)
{
    StartNewGame();
    game.difficulty = QStringLiteral("Nightmare");
    game.level = 199;
    random.fallback = 0.0;
    LevelUp();
    EXPECT_EQ(game.level, 200);
    // Count 1 of a threshold of 2, so the very next click reaches 201.
    EXPECT_EQ(game.clickCount, 1);
    EXPECT_EQ(game.clicksToLevel, 2);
    EXPECT_EQ(game.difficulty, QStringLiteral("Impossible"));
    EXPECT_EQ(Announcement(), QStringLiteral("You are a Clickmonger god!!! You have attained the "
                                             "ultimate level of 200!"));

    game.milestonePending = false;
    audio.ids.clear();
    Click();
    EXPECT_EQ(game.level, 201);
    EXPECT_EQ(game.clicksToLevel, 2);
    EXPECT_TRUE(game.milestonePending);
    // Sound 146 plays at the death.
    EXPECT_EQ(audio.ids, std::vector<int>{146});
    EXPECT_TRUE(Announcement().endsWith(QStringLiteral("You are extremely dead!")));
    EXPECT_EQ(game.levelDisplay, QStringLiteral(" 201"));
}

TEST_F(GameRulesTest, RulesLevelThatWouldOverflowStaysAndIsReported)
{
    StartNewGame();
    game.level = 32767;
    // A difficulty that is neither band, so the only thing reported is the level that cannot grow
    // past the 16-bit limit.
    game.difficulty = QStringLiteral("other");
    random.fallback = 0.0;
    LevelUp();
    EXPECT_EQ(game.level, 32767);
    ASSERT_EQ(msgBoxes.boxes.size(), 1u);
    EXPECT_EQ(game.levelDisplay, QStringLiteral(" 32767"));
}

using RulesEncounter = GameRulesTest;

TEST_F(RulesEncounter, LevelTwoPresentsTheFirstEventOnceAndOtherwiseNothing)
{
    StartNewGame();
    game.level = 2;
    // At level 2 the roll presents event 0 without a draw, and a second roll does nothing: no
    // dialog, no draw and no reseed.
    RollEncounter();
    EXPECT_EQ(game.eventIndex, 0);
    EXPECT_EQ(Question(),
              QStringLiteral("You have found the Sword of Uselessness! Will you pick it up?"));
    screens.dialogShown = false;
    RollEncounter();
    EXPECT_EQ(game.eventIndex, 0);
    EXPECT_FALSE(screens.dialogShown);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(random.reseeds, 0);
}

TEST_F(RulesEncounter, NarrationIsTheMessageABlankAndTheCheer)
{
    StartNewGame();
    // roll 1; colour 2 "blue"; the narration sound; entry 12; cheer 4
    random.script({0.0, 0.2, 0.0, 0.6, 0.5});
    RollEncounter();
    EXPECT_EQ(Messages(), QStringLiteral("This monster is just like the last one, except blue! "
                                         "For the love of God, keep clicking!"));
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    // Three reseeds in one narration.
    EXPECT_EQ(random.reseeds, 3);

    // The roll is 20·r rounded down, plus 1, so 0.45 gives 10; 0.5 gives 11 and 0.7499 gives 15 in
    // the next test.
    random.script({0.45, 0.99, 0.0, 0.999, 0.999}); // roll 10; entry 19; the last drawable cheer
    RollEncounter();
    EXPECT_EQ(Messages(),
              QStringLiteral("Keep clicking! All good things come to those who click!"));
}

TEST_F(RulesEncounter, RollsElevenToFifteenPresentAnEvent)
{
    StartNewGame();
    random.script({0.5});
    RollEncounter();
    EXPECT_EQ(game.eventIndex, 0);
    random.script({0.7499});
    RollEncounter();
    EXPECT_EQ(game.eventIndex, 1);
}

TEST_F(RulesEncounter, LocationKeepsTheArticleAndPlaysNoSound)
{
    StartNewGame();
    random.script({0.75, 0.0, 0.2}); // roll 16; place 1; adjective 5
    RollEncounter();
    // The article "a" stays even before a vowel.
    EXPECT_EQ(Messages(), QStringLiteral("You have entered a intestine-strewn wigwam!"));
    random.script({0.99, 0.999, 0.999}); // roll 20; place 20; adjective 20
    RollEncounter();
    EXPECT_EQ(Messages(), QStringLiteral("You have entered a swanky swampland!"));
    EXPECT_TRUE(audio.ids.empty());
}

using RulesEvents = GameRulesTest;

TEST_F(RulesEvents, OrdinaryEventsInOrderThenRandom)
{
    StartNewGame();
    // The ordinary events come in order without a draw, and the order turns random only after the
    // last one.
    for (int i = 0; i <= Events::LastOrdinary; ++i) {
        PresentEvent();
        ASSERT_EQ(game.eventIndex, i);
        EXPECT_EQ(Question(), game.eventTexts[i][0]);
        EXPECT_EQ(game.randomEventOrder, i == Events::LastOrdinary);
    }
    EXPECT_EQ(random.draws, 0);
    // After that, 0.0 picks event 0 twice and the draw just under 1 picks the last ordinary event.
    random.script({0.0, 0.0, std::nextafter(1.0, 0.0)});
    PresentEvent();
    EXPECT_EQ(game.eventIndex, 0);
    PresentEvent();
    EXPECT_EQ(game.eventIndex, 0) << "a random draw may repeat the last event";
    PresentEvent();
    EXPECT_EQ(game.eventIndex, Events::LastOrdinary);
}

TEST_F(RulesEvents, EventClearsTheQuitQuestionAndBossKeepsIt)
{
    StartNewGame();
    game.quitPending = true;
    // A boss leaves a pending quit question; an ordinary event clears it.
    PresentFirstBoss();
    EXPECT_TRUE(game.quitPending);
    EXPECT_TRUE(game.bossRewardPending);
    EXPECT_EQ(game.eventIndex, Events::FirstBoss);
    PresentEvent();
    EXPECT_FALSE(game.quitPending);
}

TEST_F(RulesEvents, LevelFortyAsksItsEventAndShiftsTheSequence)
{
    StartNewGame();
    game.eventIndex = 5;
    game.quitPending = true;
    game.level = 40;
    random.script({0.0});
    screens.levelUpShown = true;
    // At level 40 the acknowledgement clears the quit question, asks the level-40 event with sound
    // 101 and closes the level-up screen.
    AcknowledgeLevel();
    EXPECT_FALSE(game.quitPending);
    EXPECT_EQ(game.eventIndex, Events::AtLevel40);
    EXPECT_EQ(Question(), game.eventTexts[Events::AtLevel40][0]);
    EXPECT_TRUE(Question().startsWith(QStringLiteral("You return to your home town")));
    EXPECT_EQ(audio.ids, std::vector<int>{101});
    EXPECT_TRUE(screens.dialogShown);
    EXPECT_FALSE(screens.levelUpShown);

    // The sequence goes on from the level-40 event to the first boss's index, asked without its
    // reward, and the order turns random.
    PresentEvent();
    EXPECT_EQ(game.eventIndex, Events::FirstBoss) << "the first boss, asked as an ordinary event";
    EXPECT_FALSE(game.bossRewardPending);
    EXPECT_TRUE(game.randomEventOrder);
}

TEST_F(RulesEvents, LevelUpOkAtAnotherLevelPlaysASoundAndCloses)
{
    StartNewGame();
    game.level = 41;
    game.eventIndex = 7;
    random.script({0.0});
    screens.levelUpShown = true;
    // At any other level the acknowledgement only plays the sound and closes, leaving the event
    // index as it was.
    AcknowledgeLevel();
    EXPECT_EQ(game.eventIndex, 7);
    EXPECT_EQ(std::count(screens.requests.begin(), screens.requests.end(), "ShowDialog"), 0);
    EXPECT_FALSE(screens.levelUpShown);
    EXPECT_EQ(audio.ids, std::vector<int>{101});
}

// The numbers a set lacks and the ones it has too many, against the expected set: empty when
// they agree. GoogleTest would print both whole sets, cut at 32 numbers, hiding the one missing.
std::string Mismatch(const std::set<int>& seen, const std::set<int>& expected)
{
    // Both lists are built in ascending order, as the sets keep their numbers.
    std::string missing, extra;
    for (const int n : expected)
        if (!seen.count(n)) missing += " " + std::to_string(n);
    for (const int n : seen)
        if (!expected.count(n)) extra += " " + std::to_string(n);
    std::string out;
    if (!missing.empty()) out += "missing:" + missing;
    if (!extra.empty()) out += std::string(out.empty() ? "" : "; ") + "extra:" + extra;
    return out;
}

// Through the encounter roll, as in play: the sequence first, then a draw for every part of
// [0, 1). Every ordinary event must come up, and the special three keep the catalogue's end.
TEST_F(RulesEvents, EveryOrdinaryEventComesUpInPlay)
{
    StartNewGame();
    std::set<int> inOrder;
    // A roll of 11 always presents an event.
    const double rollForAnEvent = 0.5; // 11
    while (!game.randomEventOrder) {
        random.script({rollForAnEvent});
        RollEncounter();
        inOrder.insert(game.eventIndex);
    }
    std::set<int> atRandom;
    constexpr int draws = 1000;
    for (int i = 0; i < draws; ++i) {
        // The middles of a thousand equal shares of [0, 1), so every event whose share is wider
        // than a thousandth gets at least one draw.
        random.script({rollForAnEvent, (i + 0.5) / draws});
        RollEncounter();
        atRandom.insert(game.eventIndex);
    }
    std::set<int> ordinary;
    for (int i = 0; i < Events::OrdinaryCount; ++i)
        ordinary.insert(i);
    EXPECT_EQ(Mismatch(inOrder, ordinary), "") << "in order";
    EXPECT_EQ(Mismatch(atRandom, ordinary), "") << "at random";
    // The catalogue holds every event, the three special ones at their named indices.
    EXPECT_EQ(Events::Count, static_cast<int>(game.eventTexts.size()));
    EXPECT_TRUE(game.eventTexts[Events::AtLevel40][EventText::Prompt].startsWith(
        QStringLiteral("You return to your home town")));
    EXPECT_TRUE(game.eventTexts[Events::FirstBoss][EventText::Prompt].startsWith(
        QStringLiteral("Saurogorn the Evil")));
    EXPECT_TRUE(game.eventTexts[Events::SecondBoss][EventText::Prompt].startsWith(
        QStringLiteral("You stand before Evilor")));
}

TEST_F(RulesEvents, SequenceThatRunsOffTheCatalogueDrawsInstead)
{
    StartNewGame();
    // The middle of event 16's share of [0, 1), however many ordinary events there are.
    const double drawOf16 = (16 + 0.5) / Events::OrdinaryCount;
    // An index at the second boss, below zero or at the 16-bit limit leaves no next ordinary
    // event, so PresentEvent draws one and turns the order random.
    for (int stuck : {Events::SecondBoss, -7, 32767}) {
        game.eventIndex = static_cast<int16_t>(stuck);
        game.randomEventOrder = false;
        random.script({drawOf16});
        PresentEvent();
        EXPECT_EQ(game.eventIndex, 16) << stuck;
        EXPECT_TRUE(game.randomEventOrder);
        EXPECT_EQ(Question(), game.eventTexts[16][0]);
    }
}

TEST(RulesTexts, CatalogueKeepsItsOddSpellings)
{
    game = GameState{};
    SetRandomSource(nullptr);
    // The texts are compared letter for letter, spelling and double spaces included.
    LoadTexts();
    EXPECT_EQ(game.eventTexts[Events::Ring][0],
              QStringLiteral("You have unearthed the Ring of Samathorngorn.  Will you put it on?"));
    EXPECT_EQ(game.eventTexts[23][1], QStringLiteral("Incorrect!"));
    EXPECT_EQ(game.eventTexts[23][3], QStringLiteral("Incorrect!"));
    EXPECT_EQ(game.eventTexts[28][1],
              QStringLiteral(
                  "He says, \"One time there was this mighty knight and he slayed this dragon.\""));
    EXPECT_EQ(game.eventTexts[Events::ElfGoblinHalfling][3],
              QStringLiteral("Enraged, he casts a spell upon your thumbs, making them all but "
                             "useless for the purposed of wrestling. Thumbrwrestling skill zero!"));
    EXPECT_EQ(game.eventTexts[Events::SecondBoss][1],
              QStringLiteral("Nice work, but the body has dissappeared! OH NO..now you have to "
                             "find him all over again!"));
    // Of each row, the texts at 0, 1 and 3 are never empty, but the one at 2 can be, as in event
    // 10.
    EXPECT_TRUE(game.eventTexts[10][2].isEmpty());
    EXPECT_EQ(game.cheers[9],
              QStringLiteral("OK, you can stop clicking now... oh no!!! Keep clicking!"));
    EXPECT_EQ(game.ambientMessages[20], QStringLiteral("Keep clicking!"));
    for (const auto& row : game.eventTexts)
        EXPECT_FALSE(row[0].isEmpty() || row[1].isEmpty() || row[3].isEmpty());
    // Put back empty, so the next test does not start with this catalogue.
    game = GameState{};
}

// A seam that nobody set is a set-up missing from a test or a tool: it stops the test build
// at once and says which one, instead of a save or a sound that silently does nothing.
struct SeamCase : NamedCase {
    // use calls the seam once; says is the regular expression the dying message must match.
    void (*use)();
    const char* says;
};

class RulesSeams : public ::testing::TestWithParam<SeamCase> {};

TEST_P(RulesSeams, UsedBeforeItIsSetStopsTheTestBuild)
{
    // The threadsafe style runs the death test in a fresh run of the test binary rather than in a
    // bare fork, which matters when the binary has threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().use(), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RulesSeams,
    ::testing::Values(SeamCase{"Windows", [] { Windows().ShowStats(); },
                               "Windows\\(\\) was used before SetWindowRequests"},
                      SeamCase{"MsgBox", [] { MsgBox(QStringLiteral("Game Saved!")); },
                               "MsgBox was used before SetMsgBoxAnswerer"},
                      SeamCase{"AudioOutput", [] { PlayResourceSound(101); },
                               "AudioOutput was used before SetAudioOutput"},
                      SeamCase{"EndProgram", [] { EndProgram(); },
                               "EndProgram was used before SetProgramEnding"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clickmonger::test
