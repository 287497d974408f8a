// Stand-ins for the ranking, name and replay scenes so the program runs
// through its whole sequence while they are written. A function that gets its
// own file removes itself from here.
#include "core/frame_service.h"
#include "platform/kit.h"
#include "records/records.h"

namespace {

void ShowName(const char* name, int frames) {
  const uint32_t white = MakeColor(255, 255, 255);
  for (int frame = 0; frame < frames; ++frame) {
    DrawText(32, 32, name, white);
    DrawText(32, 64, "(placeholder)", white);
    EndFrame();
  }
}

}  // namespace

void LoadPlayerSettings() {}
void LoadRankFile() {}
void InsertRankEntry(int, int, int) {}
void SortRankTable(int) {}
void SaveRankFile() {}

// No replay can be chosen yet: back to the title.
int ReplayLoadMenu() {
  ShowName("ReplayLoadMenu", 30);
  return 0;
}

void ReplaySaveMenu() { ShowName("ReplaySaveMenu", 30); }
