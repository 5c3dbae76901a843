// The bank of fifty clips, looked up by id in the resources.
#include "sound/SoundBank.h"

#include <QFile>

namespace clickmonger {

QByteArray ClipImage(int id)
{
    QFile clip(QStringLiteral(":/sounds/%1.wav").arg(id));
    if (!clip.open(QIODevice::ReadOnly)) return {};
    return clip.readAll();
}

} // namespace clickmonger
