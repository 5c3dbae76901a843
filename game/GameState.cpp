// The game state and the new-game defaults.
#include "game/GameState.h"

#include "game/Random.h"
#include "game/WindowRequests.h"

namespace clickmonger {

// The one shared record; its member initializers give the zeroed state that NewGame then partly
// overwrites.
GameState game;

// Every stat starts as the text "0", so that reading any of them as a number gives zero before the
// first growth.
std::array<QString, Stats::Count> GameState::ZeroStats()
{
    std::array<QString, Stats::Count> values;
    values.fill(QStringLiteral("0"));
    return values;
}

QString GameState::WelcomeMessage()
{
    return QStringLiteral("I am an important \r\nmessage!!! To begin your \r\nadventure, click the "
                          "button!\r\n");
}

namespace {

// What NewGame sets; the fields it leaves alone keep the zeroed record's values.
constexpr struct {
    int32_t clickCount = 0;
    int16_t statStepMin = 1;
    int16_t statStepMax = 5;
    int16_t statLossChance = 0; // no stat step ever turns negative
    int32_t clicksToLevel = 20;
    int16_t level = 1;
    int16_t encounterInterval = 11;
    int16_t eventIndex = Events::None;
    int16_t splashProgress = 0;
} NewGameDefaults;

} // namespace

// Only the listed fields are reset. Others, such as encounterCounter, levelBonusPending, the stats
// and the texts, keep whatever the record held, which is why StartNewHero assigns GameState{}
// before calling this.
void NewGame()
{
    const auto& d = NewGameDefaults;
    game.bossRewardPending = false;
    Randomize();
    game.difficulty = Difficulty::Normal;
    game.clickCount = d.clickCount;
    game.statStepMin = d.statStepMin;
    game.statStepMax = d.statStepMax;
    game.statLossChance = d.statLossChance;
    game.clicksToLevel = d.clicksToLevel;
    game.level = d.level;
    game.encounterInterval = d.encounterInterval;
    game.randomEventOrder = false;
    game.modeChangePending = false;
    game.eventIndex = d.eventIndex;
    game.splashProgress = d.splashProgress;
}

// The text is stored before ShowMessage because the window displays the record; the reverse order
// would show the old text.
void SetMessage(const QString& text)
{
    game.message = text;
    Windows().ShowMessage();
}

} // namespace clickmonger
