/*
 * Reads the sound-effect and music volumes from the configuration, each held to 0..kMaxVolume, and
 * applies them to every table effect, both menu sounds and the music playing.
 */
#include <iterator>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/music.h"
#include "platform/kit.h"

void ApplyVolumes() {
  SoundEffectVolume = ConfigValue(kSeVolume, 0, kMaxVolume);
  for (int32_t handle : SoundEffectTable) SetSoundVolume(SoundEffectVolume, handle);
  SetSoundVolume(SoundEffectVolume, CursorSound);
  SetSoundVolume(SoundEffectVolume, ButtonSound);
  MusicVolume = ConfigValue(kBgmVolume, 0, kMaxVolume);
  SetSoundVolume(MusicVolume, CurrentMusic);
}
