// The milestones at 100 and 200, the death at 201, and the event of level 40.
#include "game/Milestones.h"

#include "game/GameNumbers.h"
#include "game/GameState.h"
#include "game/SoundChoosers.h"
#include "game/WindowRequests.h"
#include "game/dialog/MessageDialog.h"

namespace clickmonger {

namespace {

// Looked up by exact level. Only the 200 row keeps the mode-change flag raised. The death row has
// no band, announcement or next difficulty. The next band starts with clickCount 0 and
// clicksToLevel 40 after 100, and with 1 and 2 after 200.
constexpr Milestone Milestones[] = {
    {Levels::FirstMilestone, Interlude::Landscape,
     "You have reached NIGHTMARE mode, where nightmarish challenges await! Continue your "
     "adventure?",
     "Your stats will be the stuff of legend!!!",
     "Hey, if you're happy being known as \"The Pansy Loser with the Low Stats\", that's fine "
     "with me.",
     false, false, &Difficulty::Normal,
     "Amazing. You have reached level 100 and earned the title of... CLICKMONGER!",
     &Difficulty::Nightmare, 0, 40},
    {Levels::SecondMilestone, Interlude::Portrait,
     "You have reached IMPOSSIBLE mode, where impossible challenges await! Continue your "
     "adventure?",
     "But the odds are, uh... oh, alright. If you really want to.",
     "Yeah, most great heroes scamper away like frightened bunnies when the odds get tough.", false,
     true, &Difficulty::Nightmare,
     "You are a Clickmonger god!!! You have attained the ultimate level of 200!",
     &Difficulty::Impossible, 1, 2},
    {Levels::Death, Interlude::Death, "You are dead! Continue your adventure?",
     "It appears that due to your severe case of death, you can't move or think! I guess your "
     "game is over, sorry...",
     "What a wimp!", true, false, nullptr, nullptr, nullptr, 0, 0},
};

} // namespace

// Returns the first row whose level matches, so 100, 200 and 201 give a row and every other level
// gives null.
const Milestone* MilestoneAt(int level)
{
    for (const Milestone& milestone : Milestones)
        if (milestone.level == level) return &milestone;
    return nullptr;
}

// The death row's endsBand is null and is skipped before dereferencing. "Normal" finds the 100
// row, "Nightmare" the 200 row, and "Impossible" nothing.
const Milestone* MilestoneEnding(const QString& band)
{
    for (const Milestone& milestone : Milestones)
        if (milestone.endsBand && *milestone.endsBand == band) return &milestone;
    return nullptr;
}

// The early return leaves the level-up dialog up and plays no random sound; the interlude goes on
// from there.
void AcknowledgeLevel()
{
    if (const Milestone* milestone = MilestoneAt(game.level)) {
        // The fanfare instead of a sound, then the picture interlude.
        PlayFanfare();
        Windows().StartInterlude(milestone->interlude);
        return;
    }
    // Level 40 shows its question and then, like any ordinary level, plays a random sound and
    // hides the level-up dialog.
    if (game.level == Levels::EventLevel) {
        // The answer counts for this event, not for a quit question still waiting; the order
        // of events goes on from here.
        game.quitPending = false;
        game.eventIndex = Events::AtLevel40;
        ShowQuestion(game.eventTexts[Events::AtLevel40][EventText::Prompt]);
    }
    PlayRandomSound();
    Windows().HideLevelUp();
}

void AskToContinue()
{
    // Does nothing at a level without a row.
    if (const Milestone* milestone = MilestoneAt(game.level))
        ShowQuestion(QString::fromLatin1(milestone->question));
}

} // namespace clickmonger
