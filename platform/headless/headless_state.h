// The headless kit's state, shared by its source files only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_kit.h"

namespace headless::detail {

struct ImageEntry {
  ImageInfo info;
  // The LoadImage handle it was cut from (itself for a loaded picture); 0
  // for grid cells, whose picture lives as long as any cell does.
  int picture = 0;
};

struct SoundEntry {
  bool live = false;
  std::string path;
  int volume = 255;
  int loopStartMs = 0;
  bool playing = false;
};

struct KitState {
  WindowState window;
  bool initFails = false;
  bool windowClosed = false;

  std::deque<InputFrame> inputQueue;
  std::function<void(int)> frameHook;
  int framesPresented = 0;
  int frameLimit = kDefaultFrameLimit;

  int64_t clock = kDefaultClock;
  int64_t lastRead = -1;
  int readRun = 0;  // consecutive clock reads of lastRead with no other kit call
  LocalDateTime dateTime{2024, 4, 1, 12, 0, 0};

  std::vector<DrawCall> draws;
  std::vector<DrawCall> lastFrameDraws;
  bool keepDraws = false;
  int brightness[3] = {255, 255, 255};

  std::vector<ImageEntry> images;  // handle h is images[h - 1]; handles are never reused
  int videoTotal = 256 * 1024 * 1024;
  int videoFree = 192 * 1024 * 1024;

  std::vector<SoundEntry> sounds;  // handle h is sounds[h - 1]
  std::vector<SoundCall> soundLog;
  bool soundLogOn = true;

  std::deque<int> messageAnswers;
  std::string yesLabel = "Yes";
  std::string noLabel = "No";
  std::vector<MessageBoxShown> messageBoxes;
  std::vector<SavedScreen> savedScreens;
};

KitState& State();

// Every kit call except the clock read ends a poll run of the clock.
void NoteCall();

}  // namespace headless::detail

namespace headless {
const InputFrame& CurrentInput();
}
