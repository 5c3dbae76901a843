// The production message box is a QMessageBox without an icon, Yes the default.
#include "screens/MsgBox.h"

#include <QMessageBox>

namespace {
// While this is set, every MsgBox call goes to it and no box is shown; nullptr, the starting
// value, shows the QMessageBox below.
MsgBoxAnswerer* answerer = nullptr;
}

MsgBoxAnswer MsgBox(const QString& text, MsgBoxButtons buttons, const QString& title)
{
    if (answerer) return answerer->answer(text, buttons, title);
    QMessageBox box(QMessageBox::NoIcon, title, text);
    if (buttons == MsgBoxButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    if (buttons == MsgBoxButtons::OK) return MsgBoxAnswer::OK;
    // Only the No button gives No; any other result of exec counts as Yes.
    return pressed == QMessageBox::No ? MsgBoxAnswer::No : MsgBoxAnswer::Yes;
}

void SetMsgBoxAnswerer(MsgBoxAnswerer* replacement)
{
    answerer = replacement;
}
