// Must not compile: a file of the sound library that reaches up into the windows. Its first two
// includes, which the sound library may see, show that the rest of the set-up is sound.
// clang-format off
#include "game/GameState.h"
#include "sound/SoundBank.h"
#include "screens/Forms.h"
// clang-format on
