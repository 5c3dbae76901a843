// A seam (the windows, the message boxes, the audio output, the program's end) asked for
// before main.cpp or a test set it: a set-up is missing.
#pragma once

namespace clickmonger {

// Test and debug builds stop here and name the seam and its setter; a player's build goes on
// as it always did, the request going nowhere.
void SeamNotSet(const char* seam, const char* setter);

} // namespace clickmonger
