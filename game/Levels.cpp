// Stat growth and the level-up with its bands, milestones and death.
#include "game/Levels.h"

#include "game/Counters.h"
#include "game/GameState.h"
#include "game/MsgBox.h"
#include "game/Numbers.h"
#include "game/Random.h"
#include "game/Screens.h"
#include "game/Sound.h"

namespace clickmonger {

namespace {

struct BandStep {
    int amount = 0;    // added to clicksToLevel
    QString bandCheck; // a message instead when the band does not fit the level
};

BandStep Band(const QString& difficulty, int L)
{
    const QString passed = QStringLiteral("Passed level ") + SignPosition(L) + QStringLiteral("!");
    if (difficulty == Difficulty::Normal) {
        if (L < 0) return {};
        if (L <= 9) return {40, {}};
        if (L <= 29) return {50, {}};
        if (L <= 59) return {60, {}};
        if (L <= Levels::FirstMilestone) return {70, {}};
        return {0, QStringLiteral("Error caught in LevelUp! Normal difficulty should be for "
                                  "levels below 100! ") +
                       passed};
    }
    if (difficulty == Difficulty::Nightmare) {
        if (L >= Levels::FirstMilestone && L <= 109) return {50, {}};
        if (L >= 110 && L <= 129) return {60, {}};
        if (L >= 130 && L <= 159) return {70, {}};
        if (L >= 160 && L <= Levels::SecondMilestone) return {80, {}};
        return {0, QStringLiteral("Error caught in LevelUp! Nightmare difficulty should be for "
                                  "levels above 100! ") +
                       passed};
    }
    return {};
}

void Announce(const QString& text)
{
    game.announcement = text;
    Windows().ShowLevelUp();
}

void ReachMilestone(const QString& text, int32_t clicks, int32_t threshold, const QString& band)
{
    PlayChoiceSound();
    Announce(text);
    game.clickCount = clicks;
    game.clicksToLevel = threshold;
    game.milestonePending = true;
    game.modeChangePending = true;
    game.difficulty = band;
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
        const BandStep band = Band(game.difficulty, L);
        if (!band.bandCheck.isEmpty())
            MsgBox(band.bandCheck);
        else if (band.amount != 0)
            StepCounter(game.clicksToLevel, band.amount);
    }

    StepCounter(game.level, 1);

    if (game.level == Levels::FirstMilestone) {
        ReachMilestone(QStringLiteral("Amazing. You have reached level 100 and earned the title "
                                      "of... CLICKMONGER!"),
                       0, 40, Difficulty::Nightmare);
    } else if (game.level == Levels::SecondMilestone) {
        ReachMilestone(QStringLiteral("You are a Clickmonger god!!! You have attained the "
                                      "ultimate level of 200!"),
                       1, 2, Difficulty::Impossible);
    } else if (game.level >= 1 && game.level < Levels::SecondMilestone) {
        PlayChoiceSound();
        Announce(QStringLiteral("Wow! You have raised a level! You are now level ") +
                 SignPosition(game.level) + QStringLiteral("!!!"));
    }

    game.levelDisplay = SignPosition(game.level);
    Windows().ShowStats();
}

} // namespace clickmonger
