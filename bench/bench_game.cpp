/*
 * Brings the headless kit up once per process on a generated game folder, and scripts a player's
 * input for the benchmarks. StartGame keeps its result in a static. Only the first call checks for
 * the data marker, resets the headless kit, sets the game folder, starts the kit and loads play
 * assets and the shop catalogue; later calls only report that result.
 */
#include "bench/bench_game.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/shop_catalogue.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/frame_input.h"
#include "stage/play_startup.h"

namespace bench {
namespace {

std::string GeneratedGameFolder() {
  // A set, non-empty environment variable wins; otherwise the folder fixed at build time is used.
  if (const char* named = std::getenv("PELLUNATO_BENCH_GAME_DIR"); named && *named) return named;
  return PELLUNATO_BENCH_DEFAULT_GAME_DIR;
}

}  // namespace

bool StartGame(const char** why) {
  // 0 means not yet tried.
  static int started = 0;  // 1 up, -1 no data
  if (started == 0) {
    const std::string folder = GeneratedGameFolder();
    if (!std::filesystem::exists(folder + "/data/pellunato.dat")) {
      // A missing marker is remembered, so later calls fail at once without looking again.
      started = -1;
    } else {
      headless::Reset();
      SetGameFolder(folder);
      KitInit();
      StartPlay(SettingsSource::kDefaults, PlayAssets::kLoaded);
      BuildShopCatalogue();
      started = 1;
    }
  }
  // *why is written only on failure; after a successful start the caller's value is left as it
  // was.
  if (started < 0) *why = "no generated game data: set PELLUNATO_BENCH_GAME_DIR";
  return started > 0;
}

// One byte per frame, with the shot always held. Frames 0-89 go left and 90-179 go right, and so
// on. Up is held in the first 60 of every 240 frames, and the special comes at frames 450, 1350,
// 2250 and every 900 after.
std::vector<uint8_t> WeavingInput(int frames) {
  std::vector<uint8_t> input(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    int bits = kInputShot;
    bits |= (i / 90) % 2 == 0 ? kInputLeft : kInputRight;
    if (i % 240 < 60) bits |= kInputUp;
    if (i % 900 == 450) bits |= kInputSpecial;
    input[size_t(i)] = uint8_t(bits);
  }
  return input;
}

}  // namespace bench
