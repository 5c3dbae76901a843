// The bank of fifty clips, looked up by id in the resources, and the hand-over to the output.
#include "sound/Sound.h"

#include "sound/AudioThread.h"

#include <QFile>

namespace {

AudioOutput* output = nullptr; // nullptr: the game's audio thread
QByteArray soundBuffer;

} // namespace

void PlayResourceSound(int id)
{
    QFile clip(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!clip.open(QIODevice::ReadOnly)) return;
    soundBuffer = clip.readAll();
    (output ? *output : GameAudioOutput()).play(id, soundBuffer);
}

const QByteArray& SoundBuffer()
{
    return soundBuffer;
}

void WarmUpSound()
{
    if (!output) GameAudioOutput().warmUp();
}

void SetAudioOutput(AudioOutput* replacement)
{
    output = replacement;
}
