// The bank of fifty clips, looked up by id in the resources, and the hand-over to the output.
#include "sound/Sound.h"

#include "sound/AudioThread.h"

#include <QFile>

namespace {

AudioOutput* output = nullptr; // nullptr: the game's audio thread

} // namespace

void PlayResourceSound(int id)
{
    QFile clip(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!clip.open(QIODevice::ReadOnly)) return;
    // The output keeps its own share of the bytes for as long as it plays them.
    (output ? *output : GameAudioOutput()).play(id, clip.readAll());
}

void WarmUpSound()
{
    if (!output) GameAudioOutput().warmUp();
}

void SetAudioOutput(AudioOutput* replacement)
{
    output = replacement;
}
