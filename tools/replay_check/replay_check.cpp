#include "tools/replay_check/replay_check.h"

#include "core/config.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/play_startup.h"

namespace {

constexpr int kPadFastForwardButton = 0x40;

// Start-up without the splash, the configuration file, the player name or
// the ranking file.
bool StartHeadlessGame(const std::string& folder) {
  headless::Reset();
  SetGameFolder(folder);
  if (KitInit() != 0) return false;
  SetLanguage(SystemLanguage());  // as the game takes it; play is the same in both
  StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
  BuildShopCatalogue();
  return true;
}

std::string Notices() {
  std::string text;
  for (const auto& box : headless::MessageBoxes()) text += box.text + " (" + box.caption + ") ";
  return text;
}

}  // namespace

ReplayOutcome PlayReplayHeadless(const std::string& gameFolder, const ReplayHeader& header,
                                 const uint8_t* record, const ReplayViewing& viewing) {
  ReplayOutcome outcome;
  try {
    if (!StartHeadlessGame(gameFolder)) {
      outcome.failure = "the kit did not start";
      return outcome;
    }
    // The game's start-up applies the configured volumes; with the default
    // configuration that is what a player hears, and what the log carries.
    if (viewing.recordSounds) ApplyVolumes();
    headless::KeepSoundLog(viewing.recordSounds);
    if (viewing.fastForward) headless::QueuePad(kPadFastForwardButton);
    headless::SetFrameHook([&](int frames) {
      if (viewing.keepGoing && !viewing.keepGoing()) throw HeadlessFrameLimit{frames};
      if (viewing.fastForward) headless::QueuePad(kPadFastForwardButton);
    });
    RunReplayPass(header, record);
  } catch (const KitExitRequest& exit) {
    outcome.failure =
        "the game ended with code " + std::to_string(exit.code) + " (missing data?) " + Notices();
  } catch (const HeadlessFrameLimit& limit) {
    outcome.failure = "stopped after " + std::to_string(limit.frames) + " frames";
  }
  headless::SetFrameHook(nullptr);
  if (!outcome.failure.empty()) return outcome;
  return FinishedReplayOutcome();
}
