// Which clip to play: the random set, the choice set, the fanfare and the chance click sound;
// and the hand-over of the clip to the output.
#include "game/Sound.h"

#include "game/GameState.h"
#include "game/Random.h"

#include <cmath>

namespace clickmonger {

namespace {

AudioOutput* output = nullptr;

// floor(r * n + base) as the exact sum would give it: adding the base first could round
// r * n + base up to the next whole number when r is just below 1.
int Draw(int n)
{
    return static_cast<int>(std::floor(Rnd() * n));
}

} // namespace

void PlayResourceSound(int id)
{
    if (output) output->play(id);
}

void SetAudioOutput(AudioOutput* replacement)
{
    output = replacement;
}

void PlayRandomSound()
{
    PlayResourceSound(Draw(Sounds::RandomSetSize) + Sounds::RandomSetFirst);
}

void PlayChoiceSound()
{
    PlayResourceSound(Draw(Sounds::ChoiceSetSize) + Sounds::ChoiceSetFirst);
}

void PlayFanfare()
{
    PlayResourceSound(Sounds::Fanfare);
}

void MaybePlayClickSound()
{
    // The click that ran the encounter roll left the counter at 0: no chance sound there.
    if (game.encounterCounter == 0) return;
    const int n = Draw(10) + 1;
    if (n <= 3) PlayRandomSound();
}

} // namespace clickmonger
