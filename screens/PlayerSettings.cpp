// The player's settings from the main window's menu, kept with QSettings between starts.
#include "screens/PlayerSettings.h"

#include "game/KeptHero.h"
#include "game/SoundChoosers.h"
#include "screens/CommandLine.h"

#include <QSettings>
#include <algorithm>

namespace clickmonger {

namespace {

const QString SoundKey = QStringLiteral("sound/on");
const QString VolumeKey = QStringLiteral("sound/volume");
const QString KeepHeroKey = QStringLiteral("hero/keep");

// The native format on Linux is an INI file named after the organisation and the program.
const QString Organisation = QStringLiteral("clickmonger");

void Remember(const QString& key, const QVariant& value)
{
    QSettings settings(Organisation, Organisation);
    settings.setValue(key, value);
}

QVariant Read(const QString& key, const QVariant& fallback)
{
    const QSettings settings(Organisation, Organisation);
    return settings.value(key, fallback);
}

} // namespace

void ApplyPlayerSettings()
{
    SwitchSound(SoundOnSetting());
    SetSoundVolume(VolumeSetting());
    SetKeptHeroFolder(KeepHeroSetting() ? KeptHeroFolder() : QString());
}

bool SoundOnSetting()
{
    return Read(SoundKey, true).toBool();
}

void RememberSoundOn(bool on)
{
    SwitchSound(on);
    Remember(SoundKey, on);
}

int VolumeSetting()
{
    // A hand-edited value is held to the range the mixer knows.
    return std::clamp(Read(VolumeKey, 100).toInt(), 0, 100);
}

void RememberVolume(int percent)
{
    SetSoundVolume(percent);
    Remember(VolumeKey, percent);
}

bool KeepHeroSetting()
{
    return Read(KeepHeroKey, true).toBool();
}

void RememberKeepHero(bool on)
{
    SetKeptHeroFolder(on ? KeptHeroFolder() : QString());
    KeepHero();
    Remember(KeepHeroKey, on);
}

} // namespace clickmonger
