// The shared sound effects and the menu sounds.
#include <iterator>

#include "core/asset_tables.h"
#include "platform/kit.h"

// Indexed by SoundEffect (0..31); the gap entries are never loaded and keep the zero of static
// storage.
int32_t SoundEffectTable[32];
int32_t CursorSound;
int32_t ButtonSound;
int32_t SoundEffectVolume;

namespace {

struct EffectFile {
  SoundEffect effect;
  const char* path;
};

// Each row writes its own index, so the order of the rows does not matter.
constexpr EffectFile kEffectFiles[] = {
    {kSoundHit, "sound\\wav_hit.wav"},
    {kSoundSpecial, "sound\\wav_ougi.wav"},
    {kSoundCoin, "sound\\wav_get_coin.wav"},
    {kSoundPowerUp, "sound\\wav_powerup.wav"},
    {kSoundWelcome, "sound\\wav_irassyai.wav"},
    {kSoundThankYou, "sound\\wav_arigatou.wav"},
    {kSoundSave, "sound\\wav_oto_save.wav"},
    {kSoundExtend, "sound\\wav_extend.wav"},
    {kSoundShot, "sound\\wav_shot.wav"},
    {kSoundClick, "sound\\wav_click.wav"},
    {kSoundBlast1, "sound\\wav_bom1.wav"},
    {kSoundBlast2, "sound\\wav_bom2.wav"},
    {kSoundBlast3, "sound\\wav_bom3.wav"},
    {kSoundBlast4, "sound\\wav_bom4.wav"},
    {kSoundBlast5, "sound\\wav_bom5.wav"},
    {kSoundShipBlast, "sound\\wav_bomjiki.wav"},
    {kSoundRepel, "sound\\wav_sp_pont.wav"},
    {kSoundConvert, "sound\\wav_sp_tess.wav"},
    {kSoundGather, "sound\\wav_sp_vey.wav"},
    {kSoundDocking, "sound\\wav_gattai.wav"},
    {kSoundLaser, "sound\\wav_laser.wav"},
    {kSoundVolley1, "sound\\wav_shot_01.wav"},
    {kSoundVolley2, "sound\\wav_shot_02.wav"},
    {kSoundVolley3, "sound\\wav_shot_03.wav"},
    {kSoundVolley4, "sound\\wav_shot_04.wav"},
    {kSoundVolley5, "sound\\wav_shot_05.wav"},
    {kSoundVolley6, "sound\\wav_shot_06.wav"},
};

// Three play buffers: up to three instances of one effect at once.
int LoadEffect(const char* path) {
  // SoundEffectVolume is read only here, at load, so it must be set before LoadSoundEffects runs.
  const int handle = LoadSound(path, 3, -1);
  SetSoundVolume(SoundEffectVolume, handle);
  return handle;
}

}  // namespace

// Loads the 27 rows of kEffectFiles, then the two menu sounds, each at the volume set at that
// moment.
void LoadSoundEffects() {
  for (const EffectFile& file : kEffectFiles) SoundEffectTable[file.effect] = LoadEffect(file.path);
  // The cursor and button sounds live outside the table and are played by handle through
  // PlayMenuSound.
  CursorSound = LoadEffect("sound\\wav_cursol.wav");
  ButtonSound = LoadEffect("sound\\wav_btn_01.wav");
}

void PlayMenuSound(int32_t handle) {
  // Stopping first makes a repeated call start the sound over.
  StopSound(handle);
  PlaySound(handle, kPlayOnce, 1);
}

void PlaySoundEffect(SoundEffect effect) {
  // Values outside 0..31 return without a sound.
  if (effect < 0 || effect >= int(std::size(SoundEffectTable))) return;
  PlayMenuSound(SoundEffectTable[effect]);
}
