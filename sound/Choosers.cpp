// Which clip to play: the random set, the choice set, the fanfare and the chance click sound.
#include "sound/Sound.h"

#include "game/GameState.h"
#include "game/Random.h"

#include <cmath>

void PlayRandomSound()
{
    PlayResourceSound(static_cast<int>(std::floor(Rnd() * 39 + 101)));
}

void PlayChoiceSound()
{
    PlayResourceSound(static_cast<int>(std::floor(Rnd() * 11 + 139)));
}

void PlayFanfare()
{
    PlayResourceSound(146);
}

void MaybePlayClickSound()
{
    // The click that ran the encounter roll left the counter at 0: no chance sound there.
    if (game.encounterCounter == 0)
        return;
    const int n = static_cast<int>(std::floor(Rnd() * 10 + 1));
    if (n <= 3)
        PlayRandomSound();
}
