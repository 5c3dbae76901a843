// What the player sets in the main window's menu, remembered between starts in
// $XDG_CONFIG_HOME/clickmonger/clickmonger.conf (~/.config by default): the sound switch, the
// volume and whether the hero is kept.
#pragma once

namespace clickmonger {

// At start, before the first window: the rules and the sound take the remembered settings.
void ApplyPlayerSettings();

bool SoundOnSetting();
void RememberSoundOn(bool on);

inline constexpr int VolumeSteps[] = {100, 75, 50, 25};
int VolumeSetting();
void RememberVolume(int percent);

bool KeepHeroSetting();
// On keeps the hero as it stands at once; off leaves a kept file where it is, for a later on.
void RememberKeepHero(bool on);

} // namespace clickmonger
