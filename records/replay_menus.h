// The replay slot menus: saving the run just played into one of eight slot
// files, and loading one to watch.
#pragma once

#include <cstdint>

#include "records/replay_file.h"

struct ReplaySlotSummary {
  bool used;  // false: no replay in the slot (or none that can be read)
  char name[16];
  int32_t score;
  int32_t character;
  int32_t stageSelect;
  int32_t year;
  int32_t month;
  int32_t day;
};

// Slot k (1..8) goes to summaries[k - 1]; a slot that cannot be read shows
// the load-failure notice and is listed empty.
void ReadReplaySummaries(ReplaySlotSummary* summaries);
// The eight slot lines; `cursor` 1..8 lights its slot (0: none).
void DrawReplaySlots(const ReplaySlotSummary* summaries, int cursor);

// Saves the current run into slot 1..8; -1 (after the notice) on failure.
int SaveReplaySlot(int slot);
// Loads slot 1..8 into the run settings and the input record; -1 (after the
// notice) when it cannot be read.
int LoadReplaySlot(int slot);

// The five-second "load failed" notice of the replay menus. (Not the
// load-failure box of a missing picture, which takes the file name.)
void ShowLoadFailure();
