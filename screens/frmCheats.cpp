// The cheat panel's window.
#include "screens/frmCheats.h"

#include "screens/ScreenModel.h"

frmCheats::frmCheats()
{
    setObjectName(QStringLiteral("frmCheats"));
    setAttribute(Qt::WA_DeleteOnClose); // closing discards it; the next opening starts afresh
    SetUpWindow(this, QStringLiteral("CHEAT"), {153, 269}, Frame::Standard, TaskBar::Shown);
}
