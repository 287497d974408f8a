// startup_time [game folder]: how long the game takes to start on the SDL
// kit, step by step, as the game binary runs them: the kit (window, renderer,
// sound, system font), the data marker and splash pictures up to the first
// splash frame on screen, then the shared data after the splash. The
// full-screen question is skipped (windowed), since it waits for the player.
//
// The splash runs step by step so that its first frame can be timed.
// Launch-to-main is counted too when the shell hands over its clock:
//   PELLUNATO_LAUNCH_NS=$(date +%s%N) startup_time <game folder>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "tools/common/cli_args.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Milliseconds from the shell's launch stamp to now, or -1 without one.
double LaunchToNowMs() {
  const char* stamp = std::getenv("PELLUNATO_LAUNCH_NS");
  if (stamp == nullptr || *stamp == '\0') return -1;
  const auto launched = std::chrono::nanoseconds(std::strtoll(stamp, nullptr, 10));
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now - launched).count();
}

}  // namespace

int main(int argc, char** argv) {
  const double launchToMain = LaunchToNowMs();
  const cli::Arguments args(argc, argv, "startup_time [game folder]");
  args.ExpectCount(0, 1);
  if (args.Count() == 1 && !std::filesystem::is_directory(args[0])) {
    args.Fail(std::string(args[0]) + " is not a folder");
  }
  const Clock::time_point start = Clock::now();
  if (StartKit(false) == -1) return 1;
  const Clock::time_point kitReady = Clock::now();
  if (args.Count() == 1) SetGameFolder(args[0]);
  SplashScreen splash = OpenSplash();
  ShowSplashFrame(splash);
  const Clock::time_point firstPresent = Clock::now();
  while (ShowSplashFrame(splash)) {
  }
  CloseSplash(splash);
  const Clock::time_point splashDone = Clock::now();
  LoadSharedAssets();
  const Clock::time_point loaded = Clock::now();
  KitEnd();

  if (launchToMain >= 0) std::printf("launch to main            %8.1f ms\n", launchToMain);
  std::printf("kit start (window, sound) %8.1f ms\n", Ms(start, kitReady));
  std::printf("to the first splash frame %8.1f ms (from main)\n", Ms(start, firstPresent));
  if (launchToMain >= 0) {
    std::printf("launch to first splash    %8.1f ms\n", launchToMain + Ms(start, firstPresent));
  }
  std::printf("splash shown for          %8.1f ms\n", Ms(firstPresent, splashDone));
  std::printf("shared data loading       %8.1f ms\n", Ms(splashDone, loaded));
  return 0;
}
