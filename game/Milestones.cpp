// The milestones at 100 and 200, the death at 201, and the event of level 40.
#include "game/Milestones.h"

#include "game/GameState.h"
#include "game/Screens.h"
#include "game/Sound.h"
#include "game/dialog/MessageDialog.h"

namespace clickmonger {

void AcknowledgeLevel()
{
    switch (game.level) {
    case Levels::FirstMilestone:
    case Levels::SecondMilestone:
        // The fanfare instead of a sound, then the picture interlude.
        PlayFanfare();
        Windows().StartInterlude(game.level == Levels::SecondMilestone ? Interlude::Portrait
                                                                       : Interlude::Landscape);
        return;
    case Levels::Death:
        PlayFanfare();
        Windows().StartInterlude(Interlude::Death);
        return;
    case Levels::EventLevel:
        // The answer counts for this event, not for a quit question still waiting; the order
        // of events goes on from here.
        game.quitPending = false;
        game.eventIndex = Events::AtLevel40;
        ShowQuestion(game.eventTexts[Events::AtLevel40][EventText::Prompt]);
        break;
    default:
        break;
    }
    PlayRandomSound();
    Windows().HideLevelUp();
}

void AskToContinue()
{
    switch (game.level) {
    case Levels::FirstMilestone:
        ShowQuestion(QStringLiteral("You have reached NIGHTMARE mode, where nightmarish "
                                    "challenges await! Continue your adventure?"));
        break;
    case Levels::SecondMilestone:
        ShowQuestion(QStringLiteral("You have reached IMPOSSIBLE mode, where impossible "
                                    "challenges await! Continue your adventure?"));
        break;
    case Levels::Death:
        ShowQuestion(QStringLiteral("You are dead! Continue your adventure?"));
        break;
    default:
        break;
    }
}

} // namespace clickmonger
