// What the desktop may do to the game's windows beyond the game's own controls: close them
// through the window manager, minimise them, destroy them from another program, or show them
// before the game has painted them.
#pragma once

class QWidget;

namespace clickmonger {

// The game ends only through its own ways out: no window's closing ends it by itself, a
// window that another program destroys (xdotool windowclose does, on X11) is noticed, where
// Qt alone would go on thinking it on screen, and the dialogs stay in front.
void WatchTheDesktop();

// The dialogs, the interlude and the message boxes on screen come in front of the main window,
// also out of the minimised state: the window manager may have put them behind it or minimised
// them, and having no task-bar entry they would not come back. X11 calls it whenever one of the
// game's windows gets the keyboard, as when the player clicks the main window.
void BringDialogsToFront();

// Whether every screen can hold the game's windows at its scale factor. A factor of zero or below
// leaves nothing to draw (Qt fails at the first paint), and one above 16 makes windows larger
// than any screen, whose pixels take gigabytes and, past 44, more than Qt can paint.
bool ScreensCanHoldTheWindows();

// A window whose native window another program destroyed counts as closed: Qt forgets the
// dead native window, the window gets the close a window manager would have asked for, and
// one that was on screen and refuses to close comes back in a new native window. Then the
// window the X server gives the keys to is the active one (Desktop.cpp says why).
void WindowDestroyedFromOutside(QWidget* window);

// Before the window is first shown: on X11 the server gets a rendering of the window as its
// background, so the frame that appears with the map is already the window's picture and not
// whatever lay on the screen there (black, on most desktops) until the first paint arrives.
void PaintBeforeMap(QWidget* window);

} // namespace clickmonger
