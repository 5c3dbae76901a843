// Must not compile: a file of the rules that reaches up into the sound library. Its first
// include, which the rules may see, shows that the rest of the set-up is sound.
#include "game/GameState.h"
#include "sound/SoundBank.h"
