// Which clip to play: the random set, the choice set, the fanfare and the chance click sound;
// and the hand-over of the clip to the output.
#include "game/SoundChoosers.h"

#include "game/GameState.h"
#include "game/Random.h"
#include "game/Seams.h"

namespace clickmonger {

namespace {

AudioOutput* output = nullptr;
bool soundOn = true;

} // namespace

void PlayResourceSound(int id)
{
    if (!soundOn) return;
    if (output)
        output->play(id);
    else
        SeamNotSet("AudioOutput", "SetAudioOutput");
}

void SetAudioOutput(AudioOutput* replacement)
{
    output = replacement;
}

void SwitchSound(bool on)
{
    soundOn = on;
    if (!on && output) output->stop();
}

bool SoundSwitchedOn()
{
    return soundOn;
}

void SetSoundVolume(int percent)
{
    if (output) output->setVolume(percent);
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
    const int n = Draw(Sounds::ClickChanceOutOf) + 1;
    if (n <= Sounds::ClickChance) PlayRandomSound();
}

} // namespace clickmonger
