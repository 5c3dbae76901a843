// The bank of fifty clips, looked up by id in the resources, and the hand-over to the output.
#include "sound/Sound.h"

#include <QFile>

namespace {

class SilentOutput final : public AudioOutput {
public:
    void play(int, const QByteArray&) override {}
};

SilentOutput silent;
AudioOutput* output = &silent;
QByteArray soundBuffer;

} // namespace

void PlayResourceSound(int id)
{
    QFile clip(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!clip.open(QIODevice::ReadOnly))
        return;
    soundBuffer = clip.readAll();
    output->play(id, soundBuffer);
}

const QByteArray& SoundBuffer()
{
    return soundBuffer;
}

void SetAudioOutput(AudioOutput* replacement)
{
    output = replacement ? replacement : &silent;
}
