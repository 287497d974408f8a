// Frame-time measurement of the SDL kit under a stage-like load: 1024
// turned bullets, 400 effects that switch between alpha and additive blending
// as a stage's effect pool does, a HUD of 60 glyph cells, two side panels and
// a few lines of system-font text, then the present. Prints the mean, the
// 95th percentile and the worst frame. Run it on a display (Xvfb will do);
// SDL_RENDER_DRIVER=software picks the software renderer.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/demo/demo_pictures.h"
#include "tools/common/cli_args.h"

namespace {

struct Load {
  int arrow, glow, cells[4];
};

void DrawStageLikeFrame(const Load& load, int frame, bool mixedEffects) {
  SetBlendMode(kBlendAlpha, 255);
  for (int i = 0; i < 1024; ++i) {
    int x = 120 + (i * 37 + frame * 3) % 400;
    int y = (i * 53 + frame * 2) % 480;
    DrawImageRotated(x, y, 1.0, (i + frame) * 0.02, load.cells[i % 4], 1);
  }
  for (int i = 0; i < 400; ++i) {
    bool additive = mixedEffects ? (i % 3 == 0) : (i >= 200);
    SetBlendMode(additive ? kBlendAdd : kBlendAlpha, 128 + i % 128);
    DrawImageRotated(120 + (i * 71) % 400, (i * 29 + frame) % 480, 0.5 + (i % 4) * 0.25, 0.0,
                     load.glow, 1);
  }
  SetBlendMode(kBlendAlpha, 255);
  DrawImageRotated(60, 240, 1.0, 0.0, load.arrow, 1);
  DrawImageRotated(580, 240, 1.0, 0.0, load.arrow, 1);
  for (int i = 0; i < 60; ++i) DrawImage(528 + (i % 6) * 16, 16 + (i / 6) * 16, load.cells[i % 4], 1);
  SetBlendMode(kBlendNone, 255);
  for (int i = 0; i < 4; ++i) DrawText(8, 8 + i * 20, "SCORE 0123456789", MakeColor(255, 255, 255));
}

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "kit_draw_bench [frames, 1..100000]");
  args.ExpectCount(0, 1);
  const int frames = args.Count() == 1 ? static_cast<int>(args.Integer(args[0], 1, 100000, "frames")) : 300;
  SetWindowedMode(1);
  if (KitInit() != 0) return 1;
  Load load{};
  if (!demo::WriteDemoPictures()) return 1;
  load.arrow = LoadImage(demo::kArrowPath);
  load.glow = LoadImage(demo::kGlowPath);
  if (LoadImageGrid(demo::kCellsPath, 4, 4, 1, 16, 16, load.cells) != 0) return 1;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdlkit::Renderer(), &info);
  for (bool mixed : {false, true}) {
    std::vector<double> times;
    std::clock_t cpuStart = std::clock();
    for (int frame = 0; frame < frames; ++frame) {
      auto start = std::chrono::steady_clock::now();
      DrawStageLikeFrame(load, frame, mixed);
      PresentFrame();
      ClearScreen();
      times.push_back(std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - start).count());
      if (PumpMessages() < 0) break;
    }
    double mean = 0;
    for (double t : times) mean += t;
    mean /= times.size();
    double cpu = 1000.0 * (std::clock() - cpuStart) / CLOCKS_PER_SEC / times.size();
    std::printf(
        "%s renderer, effects %s: %zu frames, mean %.2f ms, p95 %.2f ms, worst %.2f ms, "
        "processor time %.2f ms a frame (all threads)\n",
        info.name, mixed ? "interleaved" : "grouped", times.size(), mean,
        Percentile(times, 0.95), Percentile(times, 1.0), cpu);
  }
  KitEnd();
  return 0;
}
