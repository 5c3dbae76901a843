// Stat growth and the level-up with its bands, milestones and death.
#include "game/Levels.h"

#include "game/Counters.h"
#include "game/GameState.h"
#include "game/KeptHero.h"
#include "game/Milestones.h"
#include "game/MsgBox.h"
#include "game/Numbers.h"
#include "game/Random.h"
#include "game/SoundChoosers.h"
#include "game/WindowRequests.h"

#include <limits>
#include <span>

namespace clickmonger {

namespace {

// One stretch of a band: the levels before the level-up, and the clicks the next level costs
// (what is added to clicksToLevel). An amount of 0 moves nothing and says nothing.
struct BandRow {
    int firstLevel;
    int lastLevel;
    int amount;
};

// "Normal" below level 0 (where only the cheat panel goes) moves nothing and says nothing.
constexpr BandRow NormalRows[] = {{std::numeric_limits<int16_t>::min(), -1, 0},
                                  {0, 9, 40},
                                  {10, 29, 50},
                                  {30, 59, 60},
                                  {60, Levels::FirstMilestone, 70}};
constexpr BandRow NightmareRows[] = {{Levels::FirstMilestone, 109, 50},
                                     {110, 129, 60},
                                     {130, 159, 70},
                                     {160, Levels::SecondMilestone, 80}};

// The bands by difficulty, compared exactly; a level outside every row of its band gets the
// band-check message instead of a threshold. Any other difficulty moves nothing.
struct Band {
    const QString* difficulty;
    std::span<const BandRow> rows;
    const char* bandCheck;
};

constexpr Band Bands[] = {
    {&Difficulty::Normal, NormalRows,
     "Error caught in LevelUp! Normal difficulty should be for levels below 100! "},
    {&Difficulty::Nightmare, NightmareRows,
     "Error caught in LevelUp! Nightmare difficulty should be for levels above 100! "},
};

struct BandStep {
    int amount = 0;    // added to clicksToLevel
    QString bandCheck; // a message instead when the band does not fit the level
};

BandStep StepOfBand(const QString& difficulty, int L)
{
    for (const Band& band : Bands) {
        if (difficulty != *band.difficulty) continue;
        for (const BandRow& row : band.rows)
            if (L >= row.firstLevel && L <= row.lastLevel) return {row.amount, {}};
        return {0, QString::fromLatin1(band.bandCheck) + QStringLiteral("Passed level ") +
                       SignPosition(L) + QStringLiteral("!")};
    }
    return {};
}

void Announce(const QString& text)
{
    game.announcement = text;
    Windows().ShowLevelUp();
}

void ReachMilestone(const Milestone& milestone)
{
    PlayChoiceSound();
    Announce(QString::fromLatin1(milestone.announcement));
    game.clickCount = milestone.clickCount;
    game.clicksToLevel = milestone.clicksToLevel;
    game.milestonePending = true;
    game.modeChangePending = true;
    game.difficulty = *milestone.difficulty;
}

} // namespace

QString BandOfLevel(int level)
{
    if (level >= 1 && level <= Levels::FirstMilestone) return Difficulty::Normal;
    if (level > Levels::FirstMilestone && level <= Levels::SecondMilestone)
        return Difficulty::Nightmare;
    if (level == Levels::Death) return Difficulty::Impossible;
    return {};
}

int16_t RandomStatStep(int16_t min, int16_t max, int16_t lossChance)
{
    const double span = static_cast<double>(max) - min + 1;
    const std::optional<int16_t> step = RoundToInt16(span * Rnd() + min);
    const std::optional<int16_t> t = RoundToInt16(100 * Rnd() + 1);
    if (!step || !t) return 0; // only reachable with bounds no game ever sets
    return lossChance < *t ? *step : static_cast<int16_t>(-*step);
}

void GrowStats()
{
    Randomize();
    bool refused = false;
    for (QString& stat : game.statValues) {
        const int16_t step =
            RandomStatStep(game.statStepMin, game.statStepMax, game.statLossChance);
        // A stat that does not read as a number stays as it is; the others still grow.
        const std::optional<double> value = ReadNumber(stat);
        if (!value) continue;
        // A value at the edge of the doubles stays too: its text would not read back, and
        // every later save and growth of it would fail.
        if (const std::optional<QString> text = StatText(*value + step, PlainDecimal))
            stat = *text;
        else
            refused = true;
    }
    Windows().ShowStats();
    if (refused) ReportCounterOverflow(); // once for the whole growth, not once a stat
}

void LevelUp()
{
    GrowStats();

    const int L = game.level;
    if (game.difficulty == Difficulty::Impossible) {
        PlayFanfare();
        game.milestonePending = true;
        Announce(QStringLiteral("You trip and fall face-first into a giant meat grinder / black "
                                "plague cultivator / acid pit! You are extremely dead!"));
    } else {
        const BandStep band = StepOfBand(game.difficulty, L);
        if (!band.bandCheck.isEmpty())
            MsgBox(band.bandCheck);
        else if (band.amount != 0)
            StepCounter(game.clicksToLevel, band.amount);
    }

    StepCounter(game.level, 1);

    // The death was announced above; only a band milestone starts a band.
    const Milestone* milestone = MilestoneAt(game.level);
    if (milestone && milestone->endsBand) {
        ReachMilestone(*milestone);
    } else if (!milestone && game.level >= 1 && game.level < Levels::SecondMilestone) {
        PlayChoiceSound();
        Announce(QStringLiteral("Wow! You have raised a level! You are now level ") +
                 SignPosition(game.level) + QStringLiteral("!!!"));
    }

    game.levelDisplay = SignPosition(game.level);
    Windows().ShowStats();
    // A killed game loses at most the clicks since this level.
    KeepHero();
}

} // namespace clickmonger
