// What comes after a level's announcement: the milestones' interludes and questions, the
// death, and the event of level 40.
#pragma once

#include "game/WindowRequests.h"

#include <QString>
#include <cstdint>

namespace clickmonger {

// The levels where play stops for a picture interlude and a question: the two milestones that
// end a band, and the death. Every rule that treats them apart reads this table.
struct Milestone {
    int level;
    Interlude interlude;
    const char* question; // when the interlude ends: go on?
    const char* yesReply;
    const char* noReply;
    // The death ends the game on any OK; a band milestone only on the OK after a No.
    bool endsOnAnyAnswer;
    // At 200 the mode-change flag stays raised: the death's question at 201 is answered
    // through it, as nothing raises it again.
    bool keepsModeChange;
    // A band milestone: the band it ends (which caps the ten-level bonus), the level-up's
    // announcement and where the next band starts. The death ends no band: all null and 0.
    const QString* endsBand;
    const char* announcement;
    const QString* difficulty;
    int32_t clickCount;
    int32_t clicksToLevel;
};

// The row of that level, or null.
const Milestone* MilestoneAt(int level);
// The milestone that ends that band, or null (no band ends before the death).
const Milestone* MilestoneEnding(const QString& band);

// The level-up dialog's OK. It depends only on the level at that moment, not on the level
// the dialog announced.
void AcknowledgeLevel();
// The end of an interlude: at a milestone or the death, whether to go on.
void AskToContinue();

} // namespace clickmonger
