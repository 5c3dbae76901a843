// The click cycle: every click of the big button, its steps in their fixed order; and the help
// and quit words of the main window's menu.
#include "game/ClickCycle.h"

#include "game/Counters.h"
#include "game/Encounters.h"
#include "game/Events.h"
#include "game/GameState.h"
#include "game/Levels.h"
#include "game/Numbers.h"
#include "game/SoundChoosers.h"
#include "game/dialog/MessageDialog.h"

namespace clickmonger {

void RunClickCycle()
{
    // Both counts are computed before either is stored, so a refused step changes neither.
    const std::optional<int32_t> clicks = Step32(game.clickCount, 1);
    const std::optional<int16_t> encounter = Step16(game.encounterCounter, 1);
    if (!clicks || !encounter) {
        ReportCounterOverflow();
        return;
    }
    game.clickCount = *clicks;
    game.encounterCounter = *encounter;

    if (game.encounterCounter == game.encounterInterval) {
        game.encounterCounter = 0;
        RollEncounter();
    }

    // One click before the next level, the bosses of 99 and 199 bar the way.
    const std::optional<int32_t> oneBefore = Step32(game.clicksToLevel, -1);
    if (!oneBefore)
        ReportCounterOverflow();
    else if (game.clickCount == *oneBefore) {
        if (game.level == Levels::FirstBossLevel)
            PresentFirstBoss();
        else if (game.level == Levels::SecondBossLevel)
            PresentSecondBoss();
    }

    if (game.clickCount == 1) {
        PlayRandomSound();
        SetMessage(QStringLiteral("Great click! Keep Clicking!"));
    } else if (game.clickCount == game.clicksToLevel) {
        LevelUp();
    } else {
        MaybePlayClickSound();
    }
}

void ShowHelp()
{
    SetMessage(QStringLiteral("Uh, see that big button that says \"Click Here!\"? You click that "
                              "one. Just keep clicking it and things happen."));
}

void AskToQuit()
{
    game.quitPending = true;
    PlayRandomSound();
    ShowQuestion(QStringLiteral("Are you sure about this?"));
}

} // namespace clickmonger
