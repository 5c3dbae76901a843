// What comes after a level's announcement: the milestones' interludes and questions, the
// death, and the event of level 40.
#pragma once

namespace clickmonger {

// The level-up dialog's OK. It depends only on the level at that moment, not on the level
// the dialog announced.
void AcknowledgeLevel();
// The end of an interlude: at a milestone or the death, whether to go on.
void AskToContinue();

} // namespace clickmonger
