// The configuration: the input is save\config.dat. It is loaded as at
// start-up and then used the way the game uses it: volumes, shop prices, the
// configuration menu and the shop, and one short game from the choice of
// settings to the play count and the game-over offers. The file's bytes past
// the record are never read by the game; here they are the pad presses of
// the menus.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/scene_sequence.h"
#include "core/asset_tables.h"
#include "core/config.h"
#include "core/music.h"
#include "frontend/config_menu.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "records/records.h"
#include "stage/stage_loop.h"
#include "stage/world_state.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

constexpr size_t kRecordBytes = kConfigWords * 4;
constexpr int kMenuFrames = 120;
constexpr int kStageFrames = 30;
constexpr int kGameFrames = 600;

TitleChoice StartChosen() { return TitleChoice::kStart; }
int FirstCharacter() { return 0; }
int NoContinue() { return 0; }
int NoReplay() { return 0; }
void NoNameEntry(int, int, int) {}
void NoReplaySave() {}

// A few frames of the real stage loop stand in for a whole stage, then the
// stage counts as lost.
void ShortStage() {
  for (int frame = 0; frame < kStageFrames && StageLoopEnd != 1; ++frame) RunStageFrame();
  StageResult = 0;
}

void PlayOneShortGame() {
  SceneSteps steps = GameSceneSteps();
  steps.titleMenu = StartChosen;
  steps.characterSelect = FirstCharacter;
  steps.replayLoadMenu = NoReplay;
  steps.runStageLoop = ShortStage;
  steps.continueScreen = NoContinue;
  steps.insertRankEntry = NoNameEntry;
  steps.replaySaveMenu = NoReplaySave;
  RunScenePass(steps);
}

void CheckSharedValues() {
  FUZZ_CHECK(SoundEffectVolume >= 0 && SoundEffectVolume <= kMaxVolume);
  FUZZ_CHECK(MusicVolume >= 0 && MusicVolume <= kMaxVolume);
  for (const ShopItem& item : ShopCatalogue) FUZZ_CHECK(item.price >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("save/config.dat", data, size);
  fuzz::StartKit();
  LoadConfig();
  ApplyVolumes();
  UpdateLevelPrices();
  CheckSharedValues();

  // What is saved reads back unchanged.
  ConfigRecordData loaded = ConfigRecord;
  SaveConfig();
  SetDefaultConfig();
  LoadConfig();
  FUZZ_CHECK(std::memcmp(&loaded, &ConfigRecord, sizeof loaded) == 0);

  if (!fuzz::HaveGameData()) return 0;
  const uint8_t* pads = size > kRecordBytes ? data + kRecordBytes : nullptr;
  const size_t padCount = size > kRecordBytes ? size - kRecordBytes : 0;
  fuzz::RunScene(ConfigMenu, pads, padCount, kMenuFrames);
  CheckSharedValues();
  fuzz::RunScene(ShopScreen, pads, padCount, kMenuFrames);
  CheckSharedValues();
  fuzz::RunScene(PlayOneShortGame, nullptr, 0, kGameFrames);
  return 0;
}
