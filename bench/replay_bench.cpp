// Replay playback as the replay verifier runs it: the scene sequence from the
// replay choice through the stage, every frame presented on the headless kit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/scene_sequence.h"
#include "bench/bench_game.h"
#include "platform/headless/headless_kit.h"
#include "stage/world_state.h"

namespace {

constexpr int kPlaybackFrames = 3000;

TitleChoice ChooseReplay() { return TitleChoice::kReplay; }
int ReplayAlreadyLoaded() { return 1; }

// Plays the first kPlaybackFrames frames of a score-attack replay of the
// stage; returns the frames presented.
int PlayReplay(int stage) {
  static const std::vector<uint8_t> input = bench::WeavingInput(kReplayInputBytes - 1);
  ResetWorld();
  std::memcpy(ReplayInputRecord + 1, input.data(), input.size());
  CurrentGame.character = stage % 8;
  CurrentGame.stageSelect = stage;
  CurrentGame.invulnSetting = 3;
  SceneSteps steps = GameSceneSteps();
  steps.titleMenu = ChooseReplay;
  steps.replayLoadMenu = ReplayAlreadyLoaded;
  const int before = headless::FramesPresented();
  headless::SetFrameLimit(before + kPlaybackFrames);
  try {
    RunScenePass(steps);
  } catch (const HeadlessFrameLimit&) {
  }
  headless::SetFrameLimit(headless::FramesPresented() + headless::kDefaultFrameLimit);
  return headless::FramesPresented() - before;
}

void BM_ReplayPlayback(benchmark::State& state) {
  const char* why = nullptr;
  if (!bench::StartGame(&why)) {
    state.SkipWithError(why);
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) frames += PlayReplay(int(state.range(0)));
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
