// What every fuzz target shares: a game folder of the process on the
// headless kit, the game's start-up when generated data is at hand, scenes
// run for a bounded number of frames, and checks that stop the run loudly.
//
// Generated data (pictures, sounds, maps, stories) is taken from the game
// folder named by PELLUNATO_FUZZ_GAME_DIR, or else from the game folder of
// the build the target belongs to. Without it the targets still run their
// readers; only the scenes that show what was read are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzz {

// The temporary game folder of the process (made on first use, removed at
// exit): save\ of its own, data\ and sound\ linked entry by entry to the
// generated ones. The kit is pointed at it.
const std::string& GameFolder();

// True when generated data was found and linked in.
bool HaveGameData();

// Writes `bytes` at `relative` ("save/config.dat") inside the game folder,
// replacing a link to generated data rather than writing through it.
void WriteGameFile(const std::string& relative, const uint8_t* bytes, size_t size);
void WriteGameFile(const std::string& relative, const std::string& bytes);
void RemoveGameFile(const std::string& relative);
std::string HostFile(const std::string& relative);

// Brings the kit and the game's tables to their start-up state before each
// input: the first call starts the kit and, with data present, loads the
// shared pictures, sounds and fonts (the slow part, kept for the process);
// every call clears the kit's logs, input and frame limit and sets the
// default configuration, game record and button map.
void StartKit();

// Runs `scene` for at most `frames` presented frames. Frame i holds the pad
// bits pads[i] (low nibble the directions, high nibble buttons 1..4); after
// the bytes, button 2 (cancel) is pressed and released in turn so that menus
// leave. A scene that ends the process (KitExit) or runs out of frames just
// ends the run.
void RunScene(const std::function<void()>& scene, const uint8_t* pads, size_t padCount,
              int frames);

// A broken promise of the code under test: prints it and aborts, which the
// fuzzer reports as a crash and the replay test as a failure.
[[noreturn]] void Fail(const char* file, int line, const char* what);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::fuzz::Fail(__FILE__, __LINE__, #condition))
