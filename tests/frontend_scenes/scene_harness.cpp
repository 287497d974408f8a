/*
 * The fixture fills a temporary game folder with blank pictures and stub sounds, then loads the
 * fonts, sounds, music, trig, config, button and shop tables from it, and resets the world, the
 * frame clock and the headless recorders. The files must be written before LoadBitmapFonts and
 * LoadSoundEffects read them. WatchFrames hooks every presented frame. The free functions read
 * back what was recorded: DrawsOf filters rotated image draws by source picture and cut, GlyphRow
 * rebuilds bitmap-font text from glyph cells, and PlaysOf and LoadsOf count sound log entries.
 */
#include "tests/frontend_scenes/scene_harness.h"

#include <algorithm>
#include <cstring>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/frame_service.h"
#include "core/music.h"
#include "frontend/shop_catalogue.h"
#include "platform/kit.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/world_state.h"

void SceneTest::SetUp() {
  ASSERT_EQ(KitInit(), 0);
  struct Picture {
    const char* file;
    int w, h;
  };
  const Picture pictures[] = {
      {"data/font_08x16_qev.bmp", 128, 256}, {"data/font_16x16_qev.bmp", 256, 256},
      {"data/font_32x32_qev.bmp", 512, 512}, {"data/font_06x08_qev.bmp", 96, 128},
      {"data/wall.bmp", 640, 480},           {"data/wall02.bmp", 640, 480},
      {"data/kekka.bmp", 640, 504},          {"data/text_bg.bmp", 640, 480},
      {"data/waku_01.bmp", 640, 480},        {"data/botan1.bmp", 160, 28},
      {"data/botan2.bmp", 160, 28},          {"data/shop.bmp", 640, 480},
      {"data/music.bmp", 640, 480},          {"data/title_rogo.bmp", 512, 448},
      {"data/story/end_story.bmp", 512, 448}, {"data/story/end_song.bmp", 512, 800},
      {"data/story/end_staff.bmp", 512, 800},
  };
  for (const Picture& p : pictures) folder.WriteBmp(p.file, p.w, p.h);
  for (const char* sound : {"wav_get_coin", "wav_irassyai", "wav_arigatou", "wav_extend", "wav_hit",
                            "wav_cursol", "wav_btn_01"}) {
    // Each sound file holds only a four-byte header tag, which is enough for the loaders to accept
    // it.
    folder.Write(std::string("sound/") + sound + ".wav", "RIFF");
  }
  for (const char* song : {"qevm_title", "qevm_clear", "qevm_story", "qevm_over", "qevm_end", "qevm_shop",
                           "qevm_st_01"}) {
    folder.Write(std::string("sound/") + song + ".ogg", "OggS");
  }
  // Cleared so the glyph table holds only what LoadBitmapFonts writes in this test.
  std::memset(FontGlyphTable, 0, sizeof FontGlyphTable);
  LoadBitmapFonts();
  LoadSoundEffects();
  BuildMusicTable();
  BuildTrigTables();
  SetDefaultConfig();
  SetDefaultButtonMap();
  BuildShopCatalogue();
  ResetWorld();
  FrameClock = FrameClockData{};
  headless::SetFrameLimit(20000);
  headless::ClearSoundLog();
  headless::ClearDraws();
}

// The frame hooks capture the fixture, so the hook is dropped before the fixture is destroyed.
void SceneTest::TearDown() { headless::SetFrameHook(nullptr); }

void SceneTest::WatchFrames(std::function<void(int, const std::vector<headless::DrawCall>&)> look) {
  // LastFrameDraws is read inside the hook, so `look` sees the draws of the frame just presented.
  headless::SetFrameHook([look](int frame) { look(frame, headless::LastFrameDraws()); });
}

void SceneTest::WriteScript(const std::string& name, const std::vector<std::string>& lines,
                            bool finalNewline) {
  std::string bytes;
  for (size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    // For {"a", "#e"} with finalNewline false the bytes are "a\r\n#e". With it true, a CR LF also
    // follows "#e".
    if (finalNewline || i + 1 < lines.size()) bytes += "\r\n";
  }
  folder.Write("data/story/" + name, bytes);
}

void SceneTest::ClearedStage(int stagePos, int mode, int character, int lives) {
  // Both the game's stage position and CurrentStage are set, and the lives go into player 0's
  // health field because ActivePlayer is set to 0.
  CurrentGame.stagePos = stagePos;
  CurrentStage = stagePos;
  ModeIndex = mode;
  CurrentGame.character = character;
  ActivePlayer = 0;
  Players(PlayerField::kHealth, 0) = lives;
}

std::string Repeat(const std::string& pair, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += pair;
  return text;
}

std::vector<std::string> SystemTexts(const std::vector<headless::DrawCall>& draws) {
  std::vector<std::string> texts;
  for (const headless::DrawCall& call : draws) {
    if (call.kind == headless::DrawKind::kText) texts.push_back(call.text);
  }
  return texts;
}

std::vector<headless::DrawCall> DrawsOf(const std::vector<headless::DrawCall>& draws,
                                        const std::string& path, int cutY) {
  std::vector<headless::DrawCall> found;
  for (const headless::DrawCall& call : draws) {
    if (call.kind != headless::DrawKind::kImageRotated) continue;
    const headless::ImageInfo image = headless::Image(call.image);
    // A negative cutY matches every cut of the picture.
    if (image.path == path && (cutY < 0 || image.y == cutY)) found.push_back(call);
  }
  return found;
}

namespace {

int CountSoundCalls(headless::SoundOp op, const std::string& path) {
  int count = 0;
  for (const headless::SoundCall& call : headless::SoundLog()) {
    if (call.op == op && call.path == path) ++count;
  }
  return count;
}

}  // namespace

int PlaysOf(const std::string& path) { return CountSoundCalls(headless::SoundOp::kPlay, path); }

int LoadsOf(const std::string& path) { return CountSoundCalls(headless::SoundOp::kLoad, path); }

std::string GlyphRow(const std::vector<headless::DrawCall>& draws, int cellWidth, int centreY, int fromX,
                     int toX) {
  std::vector<std::pair<int, char>> glyphs;
  for (const headless::DrawCall& call : draws) {
    if (call.kind != headless::DrawKind::kImageRotated || call.y != centreY) continue;
    if (call.x < fromX || call.x > toX) continue;
    const headless::ImageInfo cell = headless::Image(call.image);
    // Keeps only font pictures with the given cell width, so glyphs of different fonts on the same
    // row stay apart.
    if (cell.path.find("font_") == std::string::npos || cell.width != cellWidth) continue;
    // A glyph's code is its cell row × 16 + its cell column. A 16-wide cell at x 32, y 48 is row
    // 3, column 2, which gives 50, the character '2'.
    glyphs.emplace_back(call.x, char(cell.y / cell.height * 16 + cell.x / cell.width));
  }
  // Sorts by x. The stable sort keeps draw order for glyphs at the same x.
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& g : glyphs) text += g.second;
  return text;
}
