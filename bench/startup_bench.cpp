// Start-up loading of the shared data on the headless kit: every shared
// picture (read and sized, not decoded), sound effect and bitmap font.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"

namespace {

void BM_SharedAssetLoading(benchmark::State& state) {
  const char* why = nullptr;
  if (!bench::StartGame(&why)) {
    state.SkipWithError(why);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    FreeAllImages();
    for (int32_t sound : SoundEffectTable) FreeSound(sound);
    FreeSound(CursorSound);
    FreeSound(ButtonSound);
    state.ResumeTiming();
    LoadGameImages();
    LoadSoundEffects();
    LoadBitmapFonts();
  }
  state.counters["images"] = headless::LiveImageCount();
  state.counters["sounds"] = headless::LiveSoundCount();
}
BENCHMARK(BM_SharedAssetLoading)->Unit(benchmark::kMillisecond);

}  // namespace
