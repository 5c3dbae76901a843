// What the desktop may do to the game's windows beyond the game's own controls: close them
// through the window manager, or destroy them from another program.
#pragma once

class QWidget;

// The game ends only through its own ways out: no window's closing ends it by itself, and a
// window that another program destroys (xdotool windowclose does, on X11) is noticed, where
// Qt alone would go on thinking it on screen.
void WatchTheDesktop();

// A window whose native window another program destroyed counts as closed: Qt forgets the
// dead native window, the window gets the close a window manager would have asked for, and
// one that was on screen and refuses to close comes back in a new native window.
void WindowDestroyedFromOutside(QWidget* window);
