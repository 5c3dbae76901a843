// The game's command line, read before any window system is asked for, so that --help and
// --version work anywhere; and the data folder the menu entry asks for.
#pragma once

#include <QString>
#include <optional>

namespace clickmonger {

// Exit statuses besides 0: no display or no folder for the saves, and a command line that asks
// for something the game does not know, as Debian's programs use them.
constexpr int CannotStart = 1;
constexpr int WrongUsage = 2;

struct StartRequest {
    std::optional<int> exitNow;     // the help, the version, or why the game cannot start
    bool inDataFolder = false;      // --data-dir: the saves go to the player's data folder
    const char* platform = nullptr; // the platforms to ask Qt for, when not Qt's own choice
};

// Prints the help, the version or what is wrong with the line, and then says how to end.
StartRequest ReadCommandLine(int argc, char* argv[]);

// From true to false around the making of the application: a display that is named but does
// not answer (DISPLAY=:299, QT_QPA_PLATFORM=xcb with no DISPLAY, a compositor gone) ends the game
// in between with Qt's reason, the game's own line and CannotStart, instead of Qt's abort.
void EndQuietlyWithoutADisplay(bool whileStarting);

// Makes $XDG_DATA_HOME/clickmonger (or ~/.local/share/clickmonger) if missing and the working
// directory; says why on stderr when it cannot, or when neither variable names a folder.
bool EnterDataFolder();

// Where the hero in progress is kept between starts: $XDG_STATE_HOME/clickmonger, else
// ~/.local/state/clickmonger.
QString KeptHeroFolder();

} // namespace clickmonger
