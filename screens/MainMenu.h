// The main window's own menu, on a right-click, the menu key or Shift+F10: the player's
// settings, a new hero, the keys and what the game is. None of it changes the game's play.
#pragma once

class QMenu;
class QWidget;

namespace clickmonger {

// Parented to the window, which also takes its M key for the sound switch.
QMenu* MakeMainMenu(QWidget* window);

// Opens the menu under the widget that has the keys, as the menu key does.
void OpenMenuAtFocus(QWidget* window, QMenu* menu);

} // namespace clickmonger
