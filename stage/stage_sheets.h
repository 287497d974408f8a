// The pictures each stage loads: tiles, background and the enemy, boss and
// message sheets with the cells cut from them.
#pragma once

#include <cstdint>

#include "core/game_constants.h"
#include "core/songs.h"
#include "core/stage_sheet_cuts.h"

struct StageFiles {
  Song song;
  const char* tiles;
  const char* map;
  const char* background;
  const char* enemies;
  const char* boss;
  const char* messages;
  StageSheetCuts cuts;
};

// The file row of a stage; a number outside 1..6 is held to that range.
const StageFiles& StageFilesFor(int stage);

// Loads the five sheets and cuts the stage's cells into TileImages, BgImages,
// EnemySpriteTable and SystemMessageImages. A missing sheet ends the program.
void LoadStageSheets(const StageFiles& files);
// Frees everything LoadStageSheets made and clears those table entries.
void FreeStageSheets();
