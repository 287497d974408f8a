// The pictures each stage loads: tiles, background and the enemy, boss and
// message sheets with the cells cut from them.
#pragma once

#include <cstdint>

#include "core/game_constants.h"

// One run of cells cut from a sheet: `count` cells of w x h starting at
// (x, y), side by side to the right or one below the other, stored from
// `entry` onward in the target table (EnemySpriteTable rows are entries
// row * 16; SystemMessageImages entries are given whole).
struct SheetCut {
  int entry;
  int count;
  int x, y, w, h;
  bool down;
};

struct SheetCutList {
  const SheetCut* cuts;
  int size;
};

struct StageFiles {
  int song;
  const char* tiles;
  const char* map;
  const char* background;
  const char* enemies;
  const char* boss;
  const char* messages;
  SheetCutList enemyCuts;
  SheetCutList bossCuts;
  SheetCutList messageCuts;
};

// The file row of a stage; a number outside 1..6 is held to that range.
const StageFiles& StageFilesFor(int stage);

// Loads the five sheets and cuts the stage's cells into TileImages, BgImages,
// EnemySpriteTable and SystemMessageImages. A missing sheet ends the program.
void LoadStageSheets(const StageFiles& files);
// Frees everything LoadStageSheets made and clears those table entries.
void FreeStageSheets();
