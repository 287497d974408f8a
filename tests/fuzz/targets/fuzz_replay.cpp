// Replay slots: the input is a replay slot file. It is listed as the replay
// load menu lists the eight slots, loaded as the menu loads a chosen slot
// and, with generated data, played through the scene sequence as the game
// plays a chosen replay, for a bounded number of frames.
//
// A replay file is a 52-byte header and 216000 input bytes. An input shorter
// than that is completed with zero bytes (no buttons held), so that the
// fuzzer works on the header and the first frames; a longer one is the file
// as it is.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/scene_sequence.h"
#include "records/replay_menus.h"
#include "stage/world_state.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr int kListFrames = 30;
constexpr int kPlayFrames = 300;

TitleChoice ChooseReplay() { return TitleChoice::kReplay; }
int ReplayAlreadyLoaded() { return 1; }

void PlayLoadedReplay() {
  SceneSteps steps = GameSceneSteps();
  steps.titleMenu = ChooseReplay;
  steps.replayLoadMenu = ReplayAlreadyLoaded;
  RunScenePass(steps);
}

std::string SlotFile(int slot) {
  std::string path = ReplaySlotPath(slot);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  if (file.size() < size_t(kReplayFileBytes)) file.resize(size_t(kReplayFileBytes), '\0');
  for (int slot = 1; slot <= kReplaySlots; ++slot) fuzz::WriteGameFile(SlotFile(slot), file);
  fuzz::StartKit();

  fuzz::RunScene(
      [] {
        ReplaySlotSummary summaries[kReplaySlots];
        ReadReplaySummaries(summaries);
        for (int cursor = 0; cursor <= kReplaySlots; ++cursor) DrawReplaySlots(summaries, cursor);
      },
      nullptr, 0, kListFrames);

  int loaded = -1;
  std::memset(ReplayInputRecord, 0xFF, sizeof ReplayInputRecord);
  fuzz::RunScene([&loaded] { loaded = LoadReplaySlot(1); }, nullptr, 0, kListFrames);
  if (loaded != 0) return 0;
  // Only a whole file of a run the game can start is taken, and taken whole.
  FUZZ_CHECK(file.size() == size_t(kReplayFileBytes));
  FUZZ_CHECK(std::memcmp(ReplayInputRecord, file.data() + sizeof(ReplayHeader), kReplayInputBytes) == 0);
  FUZZ_CHECK(CurrentGame.character >= 0 && CurrentGame.character < 8);

  if (!fuzz::HaveGameData()) return 0;
  fuzz::RunScene(PlayLoadedReplay, nullptr, 0, kPlayFrames);
  return 0;
}
