/*
 * Brings stage play up in one fixed order: tables, then settings, then the world's boot values.
 * Only with assets does it go on to the songs, pictures, sounds and fonts.
 */
#include "stage/play_startup.h"

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/music.h"
#include "stage/world_state.h"

namespace {

void TakeSettings(SettingsSource settings) {
  if (settings == SettingsSource::kDefaults) {
    SetDefaultConfig();
    SetDefaultButtonMap();
    return;
  }
  LoadConfig();
  // Before the sounds load: each takes the volume as it loads.
  ApplyVolumes();
  LoadKeyConfig();
}

}  // namespace

void StartPlay(SettingsSource settings, PlayAssets assets) {
  BuildTrigTables();
  ShuffleRandomTable();
  TakeSettings(settings);
  ResetWorld();
  // Without assets the start-up ends here, with tables, settings and world ready.
  if (assets == PlayAssets::kNone) return;
  BuildMusicTable();
  LoadGameImages();
  LoadSoundEffects();
  LoadBitmapFonts();
}
