// Putting events on screen: the ordinary ones in order, then at random; the bosses at 99 and 199.
#include "game/Events.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/dialog/MessageDialog.h"

namespace clickmonger {

namespace {

void DrawRandomEvent()
{
    game.eventIndex = static_cast<int16_t>(Draw(Events::OrdinaryCount));
}

void PresentBoss(int16_t event)
{
    // The quit question, if it was on screen, stays in force under a boss prompt.
    game.eventIndex = event;
    game.bossRewardPending = true;
    ShowQuestion(game.eventTexts[event][EventText::Prompt]);
}

} // namespace

void PresentEvent()
{
    game.quitPending = false;
    const int next = game.eventIndex + 1;
    if (!game.randomEventOrder && next >= 0 && next < Events::Count) {
        game.eventIndex = static_cast<int16_t>(next);
    } else {
        // A sequence that has run off the catalogue (past the second boss, or a number from
        // a loaded game) has nothing to step to: it turns random like the end of the order.
        game.randomEventOrder = true;
        DrawRandomEvent();
    }
    // Once the last ordinary event has come, the order turns random.
    if (game.eventIndex >= Events::LastOrdinary) game.randomEventOrder = true;
    ShowQuestion(game.eventTexts[game.eventIndex][EventText::Prompt]);
}

void PresentFirstBoss()
{
    PresentBoss(Events::FirstBoss);
}

void PresentSecondBoss()
{
    PresentBoss(Events::SecondBoss);
}

} // namespace clickmonger
