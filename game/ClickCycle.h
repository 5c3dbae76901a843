// The click cycle and the main window's other commands that are not the save file's.
#pragma once

namespace clickmonger {

// One click of the big button, its steps in their fixed order.
void RunClickCycle();
// The help word: the one line of help the game has.
void ShowHelp();
// The quit word: asks whether the player means it; the dialog's answer decides.
void AskToQuit();

} // namespace clickmonger
