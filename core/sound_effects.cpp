// The shared sound effects and the menu sounds.
#include <iterator>

#include "core/asset_tables.h"
#include "platform/kit.h"

int32_t SoundEffectTable[32];
int32_t CursorSound;
int32_t ButtonSound;
int32_t SoundEffectVolume;

namespace {

struct EffectFile {
  int effect;
  const char* path;
};

// Effects 0, 16, 17, 18 and 23 have no sound.
constexpr EffectFile kEffectFiles[] = {
    {1, "sound\\wav_hit.wav"},        {2, "sound\\wav_ougi.wav"},
    {3, "sound\\wav_get_coin.wav"},   {4, "sound\\wav_powerup.wav"},
    {5, "sound\\wav_irassyai.wav"},   {6, "sound\\wav_arigatou.wav"},
    {7, "sound\\wav_oto_save.wav"},   {8, "sound\\wav_extend.wav"},
    {9, "sound\\wav_shot.wav"},       {10, "sound\\wav_click.wav"},
    {11, "sound\\wav_bom1.wav"},      {12, "sound\\wav_bom2.wav"},
    {13, "sound\\wav_bom3.wav"},      {14, "sound\\wav_bom4.wav"},
    {15, "sound\\wav_bom5.wav"},      {19, "sound\\wav_bomjiki.wav"},
    {20, "sound\\wav_sp_pont.wav"},   {21, "sound\\wav_sp_tess.wav"},
    {22, "sound\\wav_sp_vey.wav"},    {24, "sound\\wav_gattai.wav"},
    {25, "sound\\wav_laser.wav"},     {26, "sound\\wav_shot_01.wav"},
    {27, "sound\\wav_shot_02.wav"},   {28, "sound\\wav_shot_03.wav"},
    {29, "sound\\wav_shot_04.wav"},   {30, "sound\\wav_shot_05.wav"},
    {31, "sound\\wav_shot_06.wav"},
};

// Three play buffers: up to three instances of one effect at once.
int LoadEffect(const char* path) {
  const int handle = LoadSound(path, 3, -1);
  SetSoundVolume(SoundEffectVolume, handle);
  return handle;
}

}  // namespace

void LoadSoundEffects() {
  for (const EffectFile& file : kEffectFiles) SoundEffectTable[file.effect] = LoadEffect(file.path);
  CursorSound = LoadEffect("sound\\wav_cursol.wav");
  ButtonSound = LoadEffect("sound\\wav_btn_01.wav");
}

void PlayMenuSound(int32_t handle) {
  StopSound(handle);
  PlaySound(handle, kPlayOnce, 1);
}

void PlaySoundEffect(int effect) {
  if (effect < 0 || effect >= int(std::size(SoundEffectTable))) return;
  PlayMenuSound(SoundEffectTable[effect]);
}
