// Start-up and the new-game defaults.
#include "game/Encounters.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "screens/Desktop.h"
#include "screens/Forms.h"
#include "screens/frmSplashScreen.h"

GameState game;

void NewGame()
{
    game.bossRewardPending = false;
    Randomize();
    game.difficulty = QStringLiteral("Normal");
    game.clickCount = 0;
    game.statStepMin = 1;
    game.statStepMax = 5;
    game.statLossChance = 0;
    game.clicksToLevel = 20;
    game.level = 1;
    game.encounterInterval = 11;
    game.randomEventOrder = false;
    game.modeChangePending = false;
    game.eventIndex = -1;
    game.splashProgress = 0;
}

void Main()
{
    WatchTheDesktop();
    // The splash comes first; its timer cannot tick before Main returns, so its sequence
    // starts from the defaults set below.
    Form<frmSplashScreen>().show();
    NewGame();
    LoadTexts();
}
