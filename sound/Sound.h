// The sound bank's playing operation and the four choosers that pick a clip.
#pragma once

#include <QByteArray>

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

// Where a started clip goes: the audio thread in the game, a recorder in tests.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void play(int id, const QByteArray& wavImage) = 0;
};

// Replaces the output; nullptr brings back the real one.
void SetAudioOutput(AudioOutput* output);

// Connects the real output to the sound server ahead of the first clip, so that clip starts
// on time; called once the first window is up.
void WarmUpSound();
