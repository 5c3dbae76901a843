// The one place that knows who answers the message boxes.
#include "game/MsgBox.h"

#include "game/Seams.h"

namespace clickmonger {

namespace {
MsgBoxAnswerer* answerer = nullptr;
} // namespace

MsgBoxAnswer MsgBox(const QString& text, MsgBoxButtons buttons, const QString& title)
{
    if (answerer) return answerer->answer(text, buttons, title);
    SeamNotSet("MsgBox", "SetMsgBoxAnswerer");
    return buttons == MsgBoxButtons::OK ? MsgBoxAnswer::OK : MsgBoxAnswer::No;
}

void SetMsgBoxAnswerer(MsgBoxAnswerer* replacement)
{
    answerer = replacement;
}

} // namespace clickmonger
