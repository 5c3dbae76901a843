// The message box the player sees: the game's own small dialog, no icon, Yes (or OK) the
// default, Escape or a close meaning No.
#pragma once

#include "game/MsgBox.h"

class QDialog;

namespace clickmonger {
// The box, not yet shown: its exec() gives the QDialogButtonBox::StandardButton pressed, or 0
// for Escape and the window manager's close.
QDialog* MakeMsgBox(const QString& text, MsgBoxButtons buttons, const QString& title);

// Answers the rules' message boxes with the real box, modal; Main sets it.
MsgBoxAnswerer& ModalMsgBoxes();

} // namespace clickmonger
