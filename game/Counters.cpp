// Overflow-checked counter steps: only a loaded game or the cheat panel reaches the edges.
#include "game/Counters.h"

#include "game/MsgBox.h"
#include "game/Numbers.h"

namespace clickmonger {

void ReportCounterOverflow()
{
    MsgBox(QStringLiteral("That number has grown too large for this game, so it was left as "
                          "it was."));
}

bool StepCounter(int16_t& field, int64_t delta)
{
    const std::optional<int16_t> result = Step16(field, delta);
    if (!result) {
        ReportCounterOverflow();
        return false;
    }
    field = *result;
    return true;
}

bool StepCounter(int32_t& field, int64_t delta)
{
    const std::optional<int32_t> result = Step32(field, delta);
    if (!result) {
        ReportCounterOverflow();
        return false;
    }
    field = *result;
    return true;
}

} // namespace clickmonger
