// A game folder with the pictures and sounds the closing scenes load, the
// start-up tables they read, and readers for what a scene drew and played.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_kit.h"
#include "tests/core/temp_game_folder.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Calls `look` with the draws of every frame the scene presents.
  void WatchFrames(std::function<void(int frame, const std::vector<headless::DrawCall>&)> look);

  // A story script under data/story/, lines joined with CR LF.
  void WriteScript(const std::string& name, const std::vector<std::string>& lines,
                   bool finalNewline = true);

  // A stage just cleared: position, mode, character and the ship's lives.
  void ClearedStage(int stagePos, int mode, int character, int lives);

  TempGameFolder folder;
};

// Shift-JIS text from UTF-8 is not available at run time: tests spell their
// full-width characters as byte pairs.
std::string Repeat(const std::string& pair, int times);

std::vector<std::string> SystemTexts(const std::vector<headless::DrawCall>& draws);
// Draws of pictures loaded from `path` (or cut from it); `cutY` >= 0 keeps
// only the cut that starts at that y inside the picture.
std::vector<headless::DrawCall> DrawsOf(const std::vector<headless::DrawCall>& draws,
                                        const std::string& path, int cutY = -1);
// Plays of the sound loaded from `path`.
int PlaysOf(const std::string& path);
// Loads of the sound at `path` (songs are loaded each time they start).
int LoadsOf(const std::string& path);

// The bitmap-font glyphs drawn with their centre on row `centreY`, left to
// right, from the font picture whose cells are `cellWidth` wide. Blank cells
// that are drawn (spaces) count; cells left empty do not.
std::string GlyphRow(const std::vector<headless::DrawCall>& draws, int cellWidth, int centreY,
                     int fromX = -1000, int toX = 100000);
