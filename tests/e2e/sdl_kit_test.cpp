// The SDL kit without a display: SDL's dummy video driver with the software
// renderer. Pictures are drawn, presented, read back through SaveScreenRect
// and checked pixel by pixel. (The OpenGL path is checked on a real X server
// by window_smoke.sh.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "platform/common/bmp_image.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/demo/demo_pictures.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class SdlKit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SetWindowedMode(1);
    ASSERT_EQ(KitInit(), 0);
    // CTest runs the cases as parallel processes: each writes its pictures
    // and screenshots into a folder of its own.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pellunato_sdl_kit_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SetGameFolder(folder.string());
    ASSERT_TRUE(demo::WriteDemoPictures());
  }
  static void TearDownTestSuite() {
    KitEnd();
    std::filesystem::remove_all(GameFolder());
  }

  void SetUp() override {
    FreeAllImages();
    SetBlendMode(kBlendNone, 255);
    SetDrawBrightness(255, 255, 255);
    SetClipArea(0, 0, 640, 480);
    ClearScreen();
  }

  // Presents what was drawn and reads the frame back through a screenshot.
  void Capture() {
    ASSERT_EQ(PresentFrame(), 0);
    ASSERT_EQ(SaveScreenRect(0, 0, 640, 480, "sdl_kit_test_shot.bmp"), 0);
    std::ifstream in(HostPath("sdl_kit_test_shot.bmp"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), &frame_));
    ASSERT_EQ(frame_.width, 640);
    ASSERT_EQ(frame_.height, 480);
    ClearScreen();
  }

  Rgb At(int x, int y) const {
    const uint8_t* p = &frame_.pixels[(size_t(y) * frame_.width + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  }

  RgbaImage frame_;
};

constexpr Rgb kBackdrop{230, 140, 40};
constexpr Rgb kArrowHead{255, 208, 32};

void FillBackdrop() { DrawBox(0, 0, 640, 480, MakeColor(kBackdrop.r, kBackdrop.g, kBackdrop.b), 1); }

TEST(SjisToUtf8, ConvertsTheGameTextsAndMarksWhatCannotBeDecoded) {
  struct Case {
    const char* sjis;
    const char* utf8;
  } cases[] = {
      {"", ""},
      {"VRAM: 12 Kbytes", "VRAM: 12 Kbytes"},
      {"\x82\xD8\x82\xE9\x82\xCA", "ぺるぬ"},
      {"\xB1\xDD", "ｱﾝ"},            // half-width katakana, one byte each
      {"\x81\x8F" "1000", "￥1000"},  // full-width yen
      {"\x87\x40", "①"},             // a Windows (NEC) extension
      {"A\x82", "A?"},               // text cut inside a character
      {"\xA0Z", "?Z"},               // a byte that starts nothing
  };
  for (const Case& c : cases) EXPECT_EQ(sdlkit::SjisToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST_F(SdlKit, HandlesAreNeverZeroAndFailuresLeaveThingsUntouched) {
  EXPECT_EQ(LoadImage("no_such_picture.bmp"), -1);
  int arrow = LoadImage(demo::kArrowPath);
  EXPECT_GT(arrow, 0);
  int cells[5] = {-5, -5, -5, -5, -5};
  EXPECT_EQ(LoadImageGrid(demo::kCellsPath, 5, 4, 1, 16, 16, cells), -1);  // 5 cells of 4
  EXPECT_EQ(LoadImageGrid("no_such_picture.bmp", 4, 4, 1, 16, 16, cells), -1);
  for (int handle : cells) EXPECT_EQ(handle, -5);
  ASSERT_EQ(LoadImageGrid(demo::kCellsPath, 4, 4, 1, 16, 16, cells), 0);
  for (int i = 0; i < 4; ++i) EXPECT_GT(cells[i], 0);
  EXPECT_EQ(DrawImageRotated(10, 10, 1.0, 0.0, 0, 1), -1);  // an empty table slot
  EXPECT_EQ(FreeImage(0), -1);
}

TEST_F(SdlKit, ViewsOfAFreedPictureStayHandlesButDrawNothing) {
  int glow = LoadImage(demo::kGlowPath);
  int quarter = CutSubImage(32, 32, 32, 32, glow);
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(quarter, &w, &h), 0);
  EXPECT_EQ(w * 100 + h, 3232);
  ASSERT_EQ(FreeImage(glow), 0);
  EXPECT_EQ(FreeImage(glow), -1);
  EXPECT_EQ(GetImageSize(quarter, &w, &h), 0);
  FillBackdrop();
  EXPECT_EQ(DrawImageRotated(320, 240, 2.0, 0.0, quarter, 1), -1);
  Capture();
  EXPECT_EQ(At(320, 240), kBackdrop);
  EXPECT_EQ(FreeImage(quarter), 0);
}

TEST_F(SdlKit, VideoMemoryCountsASheetUntilItsLastCellIsFreed) {
  int total = 0, before = 0, loaded = 0, after = 0;
  GetVideoMemory(&total, &before);
  EXPECT_EQ(total, 256 * 1024 * 1024);
  int cells[4];
  ASSERT_EQ(LoadImageGrid(demo::kCellsPath, 4, 4, 1, 16, 16, cells), 0);
  GetVideoMemory(nullptr, &loaded);
  EXPECT_EQ(before - loaded, 64 * 16 * 4);
  for (int i = 0; i < 3; ++i) FreeImage(cells[i]);
  GetVideoMemory(nullptr, &after);
  EXPECT_EQ(after, loaded);
  FreeImage(cells[3]);
  GetVideoMemory(nullptr, &after);
  EXPECT_EQ(after, before);
}

TEST_F(SdlKit, SpritesKeepTheirShapeTurnedScaledAndMirrored) {
  int arrow = LoadImage(demo::kArrowPath);  // 32x32, head to the right
  FillBackdrop();
  DrawImageRotated(40, 40, 1.0, 0.0, arrow, 1);
  DrawImageRotated(120, 40, 1.0, 3.14159265358979 / 2, arrow, 1);
  DrawImageRotated(200, 40, 1.0, 0.0, arrow, 1, 1);
  DrawImageRotated(300, 60, 2.0, 0.0, arrow, 1);
  DrawImage(400, 24, arrow, 0);
  Capture();
  struct Case {
    const char* what;
    int x, y;
    Rgb colour;
  } cases[] = {
      {"black is transparent", 25, 25, kBackdrop},
      {"head on the right", 48, 40, kArrowHead},
      {"nothing left of the sprite", 23, 40, kBackdrop},
      {"a quarter turn points down", 120, 48, kArrowHead},
      {"mirrored points left", 192, 40, kArrowHead},
      {"twice the size reaches twice as far", 300 + 24, 60, kArrowHead},
      {"drawn opaque, black stays", 401, 25, Rgb{0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.colour) << c.what;
}

TEST_F(SdlKit, BlendModesAndBrightness) {
  int cells[4];
  ASSERT_EQ(LoadImageGrid(demo::kCellsPath, 4, 4, 1, 16, 16, cells), 0);  // cell 3 is white
  FillBackdrop();
  struct Case {
    const char* what;
    int mode, param;
    Rgb brightness;
    Rgb expected;
  } cases[] = {
      {"none", kBlendNone, 255, {255, 255, 255}, {255, 255, 255}},
      {"alpha at half", kBlendAlpha, 128, {255, 255, 255}, {243, 197, 148}},
      {"additive at half", kBlendAdd, 128, {255, 255, 255}, {255, 255, 168}},
      {"multiply by a darkened white", kBlendMul, 255, {128, 64, 0}, {115, 35, 0}},
      {"brightness tints", kBlendNone, 255, {255, 0, 128}, {255, 0, 128}},
  };
  int x = 8;
  for (const Case& c : cases) {
    SetBlendMode(c.mode, c.param);
    SetDrawBrightness(c.brightness.r, c.brightness.g, c.brightness.b);
    DrawImage(x, 8, cells[3], 1);
    x += 24;
  }
  Capture();
  x = 8;
  for (const Case& c : cases) {
    Rgb got = At(x + 1, 9);
    EXPECT_NEAR(got.r, c.expected.r, 2) << c.what << " " << got;
    EXPECT_NEAR(got.g, c.expected.g, 2) << c.what << " " << got;
    EXPECT_NEAR(got.b, c.expected.b, 2) << c.what << " " << got;
    EXPECT_EQ(At(x + 8, 16), kBackdrop) << c.what << ": the cell's hole shows through";
    x += 24;
  }
}

TEST_F(SdlKit, BoxesLinesAndClippingCoverExactlyTheirPixels) {
  FillBackdrop();
  uint32_t white = MakeColor(255, 255, 255);
  DrawBox(10, 10, 20, 16, white, 0);
  DrawLine(30, 10, 40, 10, white);
  SetClipArea(100, 0, 110, 480);
  DrawBox(90, 10, 120, 20, white, 1);
  SetClipArea(0, 0, 640, 480);
  Capture();
  Rgb w{255, 255, 255};
  struct Case {
    const char* what;
    int x, y;
    Rgb colour;
  } cases[] = {
      {"box corner", 10, 10, w},     {"box right edge", 19, 12, w},
      {"box bottom edge", 15, 15, w}, {"box inside", 15, 12, kBackdrop},
      {"past the box", 20, 12, kBackdrop}, {"line start", 30, 10, w},
      {"line before its end", 39, 10, w},  {"line end excluded", 40, 10, kBackdrop},
      {"inside the clip", 100, 15, w},     {"left of the clip", 99, 15, kBackdrop},
      {"right of the clip", 110, 15, kBackdrop},
  };
  for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y), c.colour) << c.what;
}

TEST_F(SdlKit, ScreenshotsRefuseEmptyRectanglesAndClampToTheScreen) {
  EXPECT_EQ(SaveScreenRect(100, 100, 100, 200, "sdl_kit_test_empty.bmp"), -1);
  ASSERT_EQ(SaveScreenRect(600, 400, 700, 500, "sdl_kit_test_corner.bmp"), 0);
  std::ifstream in(HostPath("sdl_kit_test_corner.bmp"), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  BmpInfo info;
  ASSERT_TRUE(ReadBmpInfo(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.width, 40);
  EXPECT_EQ(info.height, 80);
  EXPECT_EQ(info.bitsPerPixel, 24);
}

// English story text is wrapped by this measure: the headless kit and the
// story checker (which reads the font file) both count 12 pixels a letter.
TEST_F(SdlKit, EveryAsciiLetterIsHalfTheStoryFontWide) {
  SetFontSize(24);
  std::string all;
  for (char c = ' '; c <= '~'; ++c) {
    const char letter[2] = {c, '\0'};
    EXPECT_EQ(GetTextWidth(letter, -1), 12) << "'" << c << "'";
    all += c;
  }
  EXPECT_EQ(GetTextWidth(all.c_str(), -1), 12 * int(all.size())) << "no kerning between letters";
  SetFontSize(16);
}

TEST_F(SdlKit, TextIsDrawnAndMeasuredInShiftJis) {
  SetFontSize(16);
  const char* text = "\x82\xD8\x82\xE9";  // ぺる
  int both = GetTextWidth(text, -1);
  int first = GetTextWidth(text, 2);
  EXPECT_GE(both, 28);  // two full-width characters at 16 pixels
  EXPECT_LE(both, 34);
  EXPECT_NEAR(first * 2, both, 2);
  SetFontSize(24);
  EXPECT_GT(GetTextWidth(text, -1), both);
  SetFontSize(16);
  FillBackdrop();
  EXPECT_EQ(DrawText(10, 10, text, MakeColor(255, 255, 255)), 0);
  Capture();
  int bright = 0, dark = 0;
  for (int y = 8; y < 30; ++y) {
    for (int x = 8; x < 44; ++x) {
      Rgb c = At(x, y);
      bright += c.r > 200 && c.g > 200 && c.b > 200;
      dark += c.r < 40 && c.g < 40 && c.b < 40;
    }
  }
  EXPECT_GT(bright, 20) << "glyph strokes";
  EXPECT_GT(dark, 20) << "the dark edge around them";
}

TEST_F(SdlKit, KeysOutsideTheKeyTableAreNeverDown) {
  for (int code : {0, 999, -1}) EXPECT_EQ(IsKeyDown(code), 0) << code;
}

}  // namespace
