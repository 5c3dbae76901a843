// The game state and the new-game defaults.
#include "game/GameState.h"

#include "game/Random.h"
#include "game/Screens.h"

namespace clickmonger {

GameState game;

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

void NewGame()
{
    game.bossRewardPending = false;
    Randomize();
    game.difficulty = Difficulty::Normal;
    game.clickCount = 0;
    game.statStepMin = 1;
    game.statStepMax = 5;
    game.statLossChance = 0;
    game.clicksToLevel = 20;
    game.level = 1;
    game.encounterInterval = 11;
    game.randomEventOrder = false;
    game.modeChangePending = false;
    game.eventIndex = Events::None;
    game.splashProgress = 0;
}

void SetMessage(const QString& text)
{
    game.message = text;
    Windows().ShowMessage();
}

} // namespace clickmonger
