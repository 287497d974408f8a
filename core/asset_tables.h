// Shared sprite and sound tables, loaded once at start-up. A sprite table is
// rows of 16 image handles: the frame f of row r is at [r * 16 + f].
#pragma once

#include <cstdint>

#include "core/sound_effects.h"
#include "core/sprite_sheet_cuts.h"

constexpr int kSpriteColumns = 16;

extern int32_t PanelFrameImages[2];
extern int32_t PlayerSpriteTable[27 * kSpriteColumns];
extern int32_t ItemSpriteTable[16 * kSpriteColumns];
extern int32_t EnemySpriteTable[256 * kSpriteColumns];
extern int32_t SystemMessageImages[16 * kSpriteColumns];
extern int32_t ShotSpriteTable[16 * kSpriteColumns];
extern int32_t BulletSpriteTable[16 * kSpriteColumns];
extern int32_t EffectSpriteTable[128 * kSpriteColumns];

// geji.bmp: gauge cells, small marks, the bar, its frame, the game-over picture.
struct GaugeImageSet {
  int32_t cells[8];
  int32_t marks[8];
  int32_t bar;
  int32_t barFrame;
  int32_t picture;
};
extern GaugeImageSet GaugeImages;

extern int32_t SheetHandles[kSheetCount];

extern int32_t SoundEffectTable[32];
extern int32_t CursorSound;
extern int32_t ButtonSound;
extern int32_t SoundEffectVolume;

// Helpers for sprite rows.
inline int32_t SpriteAt(const int32_t* table, int row, int frame) {
  return table[row * kSpriteColumns + frame];
}

void LoadGameImages();
void LoadSoundEffects();
// Restarts an effect: StopSound, then PlaySound once from the start.
void PlaySoundEffect(SoundEffect effect);
void PlayMenuSound(int32_t handle);
// The exit code of a broken install (a data file missing or wrong), so that a
// launcher or a script can tell it from the player quitting (code 0).
constexpr int kExitDataFault = 1;
// The file-error box ("file read error", caption = the file, then the detail
// on a line of its own when there is one), the same on stderr, KitEnd and
// exit code kExitDataFault.
[[noreturn]] void ShowDataFault(const char* path, const char* detail);
// ShowDataFault without a detail: a picture that cannot be loaded.
[[noreturn]] void ShowLoadFailure(const char* path);
// LoadImage, or the load-failure box when the file cannot be read.
int LoadImageOrDie(const char* path);
