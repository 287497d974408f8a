// The records screens on the menus' test folder (fonts, wall picture, menu
// sounds), with the records' own state reset and readers for the texts each
// frame showed.
#pragma once

#include <string>
#include <vector>

#include "records/player_name.h"
#include "records/rank_table.h"
#include "tests/frontend_menus/menu_harness.h"

class RecordsTest : public MenuSceneTest {
 protected:
  void SetUp() override;

  // Records the bitmap-font texts of every frame presented from now on.
  void RecordFrames();
  // Frames (as recorded) that showed `text` at (x, y).
  int FramesShowing(const std::string& text, int x, int y) const;
  // The recorded texts of one frame.
  const std::vector<TextRun>& FrameTexts(int frame) const { return frames_.at(size_t(frame)); }
  int RecordedFrames() const { return int(frames_.size()); }

  // Presses `pad` for one frame after one idle frame (menus wait for release).
  static void Press(int pad);

 private:
  std::vector<std::vector<TextRun>> frames_;
};

// A filled entry of table t at row r.
void SetEntry(int r, int t, int score, const char* name, int character = 0, int frameRate = 60,
              const char* date = "2009/03/05");
