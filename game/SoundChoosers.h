// The sound bank's playing operation as the rules see it, the four choosers that pick a clip,
// and the seam to the output: the sound library plays the clip, tests record it.
#pragma once

namespace clickmonger {

// Starts clip `id` (101 to 150) and returns at once; a new clip cuts off the one playing.
void PlayResourceSound(int id);

// A clip of the random set, 101 to 139.
void PlayRandomSound();
// A clip of the choice set, 139 to 149.
void PlayChoiceSound();
// The milestone fanfare, 146.
void PlayFanfare();
// Three times in ten a clip of the random set; never on a click that ran the encounter roll.
void MaybePlayClickSound();

// The player's sound switch: switched off, the choosers still draw as always, but no clip
// reaches the output and the output lets go of the sound server.
void SwitchSound(bool on);
bool SoundSwitchedOn();
// The output's volume, 0 to 100 percent, as the desktop's mixer shows it; the clips stay as
// they are.
void SetSoundVolume(int percent);

// Where a started clip goes: the bank and the audio thread in the game, a recorder in tests.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void play(int id) = 0;
    // Cuts off the clip and closes whatever the output opened; the next play opens it again.
    virtual void stop() {}
    virtual void setVolume(int /*percent*/) {}
};

// Replaces the output, set by main.cpp and the tests; nullptr for none. A clip with none set
// stops a test or debug build (SeamNotSet); in a player's build it goes nowhere.
void SetAudioOutput(AudioOutput* output);

} // namespace clickmonger
