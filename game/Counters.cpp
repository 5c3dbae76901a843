// Overflow-checked counter steps: only a loaded game or the cheat panel reaches the edges.
#include "game/Counters.h"

#include "game/MsgBox.h"
#include "game/Numbers.h"

namespace clickmonger {

namespace {

// Overload resolution on the field's type picks Step16 or Step32, so one StepCounter template
// serves both widths.
std::optional<int16_t> Stepped(int16_t value, int64_t delta)
{
    return Step16(value, delta);
}

std::optional<int32_t> Stepped(int32_t value, int64_t delta)
{
    return Step32(value, delta);
}

} // namespace

void ReportCounterOverflow()
{
    MsgBox(QStringLiteral("That number has grown too large for this game, so it was left as "
                          "it was."));
}

// A step that does not fit leaves the field as it was and tells the player; false tells the caller
// nothing was stored.
template <class Int> bool StepCounter(Int& field, int64_t delta)
{
    const std::optional<Int> result = Stepped(field, delta);
    if (!result) {
        ReportCounterOverflow();
        return false;
    }
    field = *result;
    return true;
}

// Only these two widths are instantiated, so other widths would not link.
template bool StepCounter(int16_t& field, int64_t delta);
template bool StepCounter(int32_t& field, int64_t delta);

} // namespace clickmonger
