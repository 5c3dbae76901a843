// The signals that ask a program to end (a logout's SIGTERM, a closed terminal's SIGHUP, Ctrl+C)
// end the game as its quit does: the event loop is left, and the hero is kept on the way out.
#pragma once

namespace clickmonger {

// Needs the application object; call once.
void EndOnTerminationSignals();

} // namespace clickmonger
