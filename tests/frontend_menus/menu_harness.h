// A game folder with every picture the menus load, the shared sounds and
// fonts, and readers for what a scene drew and played, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/music.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "tests/core/temp_game_folder.h"

// A text drawn with a bitmap font: consecutive glyphs one advance apart.
struct TextRun {
  // The pixel width of a glyph cell; it tells which font sheet the glyph was cut from.
  int cellWidth = 0;  // 8, 16, 32 or 6: which font
  int x = 0, y = 0;   // top-left of the first cell
  int alpha = 0;
  std::string text;
};

// Rebuilds strings from glyph draws: every rotated-image draw cut from a font sheet is turned into
// a character code, and neighbouring glyphs of one font, one row and one blend value are joined
// into a run, in draw order.
inline std::vector<TextRun> TextRuns(const std::vector<headless::DrawCall>& draws) {
  std::vector<TextRun> runs;
  int lastX = 0;
  for (const headless::DrawCall& call : draws) {
    if (call.kind != headless::DrawKind::kImageRotated) continue;
    const headless::ImageInfo cell = headless::Image(call.image);
    if (cell.path.find("font_") == std::string::npos || cell.width == 0) continue;
    // The sheets are 16 cells wide, so a 16-pixel cell at x 32, y 48 gives 3 * 16 + 2 = 50.
    const char code = char(cell.y / cell.height * 16 + cell.x / cell.width);
    // 32-pixel glyphs step 24, 16-pixel glyphs step 12, and the smaller fonts step their own
    // width.
    const int advance = cell.width == 32 ? 24 : cell.width == 16 ? 12 : cell.width;
    const bool sameLine = !runs.empty() && runs.back().cellWidth == cell.width &&
                          runs.back().y == call.y - cell.height / 2 && runs.back().alpha == call.blendParam;
    // lastX holds the x of the previous font glyph; non-font draws do not change it.
    const int step = call.x - lastX;
    lastX = call.x;
    // Numbers are drawn from their last digit leftwards.
    if (sameLine && step == -advance) {
      runs.back().text.insert(runs.back().text.begin(), code);
      runs.back().x -= advance;
      continue;
    }
    // A glyph of the same line still starts a new run unless it steps one advance or 16 to the
    // right.
    if (!sameLine || (step != advance && step != 16)) {
      // Draw positions are glyph centres: x moves back half an advance and y back half the cell
      // height to get the top-left.
      runs.push_back({cell.width, call.x - advance / 2, call.y - cell.height / 2, call.blendParam, ""});
    }
    runs.back().text += code;
  }
  return runs;
}

// Runs with this exact text.
inline std::vector<TextRun> RunsOf(const std::vector<headless::DrawCall>& draws, const std::string& text) {
  std::vector<TextRun> found;
  for (const TextRun& run : TextRuns(draws)) {
    if (run.text == text) found.push_back(run);
  }
  return found;
}

// Collects the strings of plain text draws in draw order; the menus' help lines and the continue
// screen's tips are read from here.
inline std::vector<std::string> SystemTexts(const std::vector<headless::DrawCall>& draws) {
  std::vector<std::string> texts;
  for (const headless::DrawCall& call : draws) {
    if (call.kind == headless::DrawKind::kText) texts.push_back(call.text);
  }
  return texts;
}

// Draw calls of pictures loaded from this file (or cut from it).
inline std::vector<headless::DrawCall> DrawsOf(const std::vector<headless::DrawCall>& draws,
                                               const std::string& path) {
  std::vector<headless::DrawCall> found;
  for (const headless::DrawCall& call : draws) {
    // Cuts taken from a file carry that file's path, so they are found by the exact path string.
    if (call.kind == headless::DrawKind::kImageRotated && headless::Image(call.image).path == path) {
      found.push_back(call);
    }
  }
  return found;
}

// Counts plays in the whole sound log, which SetUp clears, so the count covers every scene a test
// has run.
inline int PlaysOf(int sound) {
  int plays = 0;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == headless::SoundOp::kPlay && call.sound == sound) ++plays;
  }
  return plays;
}

class MenuSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kit is started before anything is loaded: fonts, sounds and pictures all come from the
    // folder written below.
    ASSERT_EQ(KitInit(), 0);
    struct Picture {
      const char* file;
      int w, h;
    };
    const Picture pictures[] = {
        {"font_08x16_qev", 128, 256}, {"font_16x16_qev", 256, 256}, {"font_32x32_qev", 512, 512},
        {"font_06x08_qev", 96, 128},  {"wall", 640, 480},           {"wall02", 640, 480},
        {"title", 640, 480},          {"title_rogo", 512, 448},     {"title_moji", 320, 256},
        {"manual", 640, 480},         {"continue", 640, 480},       {"moyou01", 256, 256},
        {"moyou02", 384, 256},        {"syoukai", 1024, 1024},
    };
    for (const Picture& p : pictures) folder.WriteBmp(std::string("data/") + p.file + ".bmp", p.w, p.h);
    for (int i = 0; i < 8; ++i) folder.WriteBmp("data/sentaku_0" + std::to_string(i) + ".bmp", 256, 256);
    folder.WriteSharedSheets();
    folder.Write("sound/wav_cursol.wav", "RIFF");
    folder.Write("sound/wav_btn_01.wav", "RIFF");
    // The glyph table is cleared so every test loads the fonts into an empty table.
    std::memset(FontGlyphTable, 0, sizeof FontGlyphTable);
    LoadBitmapFonts();
    LoadSoundEffects();
    BuildMusicTable();
    BuildTrigTables();
    ShuffleRandomTable();
    SetDefaultConfig();
    SetDefaultButtonMap();
    DebugMode = 0;
    // Reaching this frame count throws HeadlessFrameLimit, so a scene that never returns ends the
    // test instead of hanging it.
    headless::SetFrameLimit(5000);
    headless::ClearSoundLog();
  }

  // Calls `look` with the draws of every frame the scene presents.
  void WatchFrames(std::function<void(int frame, const std::vector<headless::DrawCall>&)> look) {
    // The hook receives only the frame number, so the draws are fetched with LastFrameDraws at the
    // moment each frame is presented.
    headless::SetFrameHook([look](int frame) { look(frame, headless::LastFrameDraws()); });
  }

  // The hook is cleared so that lambdas holding a finished test's locals are never called again.
  void TearDown() override { headless::SetFrameHook(nullptr); }

  TempGameFolder folder;
};
