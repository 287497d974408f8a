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

#include <algorithm>
#include <filesystem>

#include "platform/common/bmp_image.h"
#include "platform/common/game_folder.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/clock_reads.h"
#include "platform/sdl/demo/demo_pictures.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The bytes of a file the kit saved in the game folder.
std::vector<uint8_t> SavedFile(const char* name) {
  std::ifstream in(HostPath(name), std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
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
    const std::vector<uint8_t> bytes = SavedFile("sdl_kit_test_shot.bmp");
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
  const std::vector<uint8_t> bytes = SavedFile("sdl_kit_test_corner.bmp");
  BmpInfo info;
  ASSERT_TRUE(ReadBmpInfo(bytes.data(), bytes.size(), &info));
  EXPECT_EQ(info.width, 40);
  EXPECT_EQ(info.height, 80);
  EXPECT_EQ(info.bitsPerPixel, 24);
}

// A browser's canvas in full screen is larger than the screen: a logical
// size scales the drawing into it, letterboxed. A screenshot still holds the
// screen's pixels, not the canvas's.
TEST_F(SdlKit, ScreenshotsOfAScaledTargetHoldTheScreensPixels) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(canvas, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 640, 480), 0);  // 1.5 times, 160 pixels of border
  SDL_SetRenderDrawColor(renderer, 200, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);
  const SDL_Rect corner{600, 400, 40, 80};
  SDL_RenderFillRect(renderer, &corner);

  ASSERT_EQ(sdlkit::SaveTargetRect(renderer, SDL_Rect{560, 400, 80, 80}, "sdl_kit_test_scaled.bmp"), 0);
  const std::vector<uint8_t> bytes = SavedFile("sdl_kit_test_scaled.bmp");
  RgbaImage shot;
  ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), &shot));
  ASSERT_EQ(shot.width, 80);
  ASSERT_EQ(shot.height, 80);
  const auto at = [&](int x, int y) {
    const uint8_t* p = &shot.pixels[(size_t(y) * shot.width + x) * 4];
    return Rgb{p[0], p[1], p[2]};
  };
  for (const int y : {0, 40, 79}) {
    EXPECT_EQ(at(0, y), (Rgb{200, 0, 0})) << "left of the corner, row " << y;
    EXPECT_EQ(at(39, y), (Rgb{200, 0, 0})) << "just left of the corner, row " << y;
    EXPECT_EQ(at(40, y), (Rgb{0, 200, 0})) << "the corner's first column, row " << y;
    EXPECT_EQ(at(79, y), (Rgb{0, 200, 0})) << "the corner's last column, row " << y;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(canvas);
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

// A frame's wait ends on the read that shows its last millisecond, and the
// game reads the clock once more to mark the next frame's start. A nap on
// that read puts a whole nap (a millisecond in a browser) into every frame.
TEST(ClockReads, OnlyAThirdReadOfTheSameMillisecondNaps) {
  sdlkit::ClockReads reads;
  const struct {
    uint64_t now;
    bool naps;
  } steps[] = {
      {16, false}, {16, false}, {16, true},  {16, true},  // a wait in millisecond 16
      {17, false}, {17, false},                          // its end, and the frame's mark
      {18, false}, {20, false}, {20, false}, {20, true},  // a later frame's wait
  };
  for (const auto& step : steps) {
    EXPECT_EQ(reads.IsWaiting(step.now), step.naps) << "read of millisecond " << step.now;
  }
}

TEST(SdlWindow, TheOpeningSizeIsTheLargestWholeMultipleInsideMostOfTheDesktop) {
  struct Desktop {
    int w, h;
    SDL_Point opening;
  };
  const Desktop desktops[] = {
      {3840, 2160, {1920, 1440}}, {1920, 1080, {640, 480}},  {2560, 1440, {1280, 960}},
      {2560, 1600, {1280, 960}},  {1280, 720, {640, 480}},   {800, 600, {640, 480}},
      {5120, 2880, {3200, 2400}}, {7680, 4320, {4480, 3360}},
      // 85% of 1506x1130 just holds 1280x960; a pixel less either way does not.
      {1506, 1130, {1280, 960}},  {1505, 1130, {640, 480}},  {1506, 1129, {640, 480}},
  };
  for (const Desktop& d : desktops) {
    const SDL_Point got = sdlkit::FittedWindowSize(d.w, d.h);
    EXPECT_EQ(got.x, d.opening.x) << d.w << "x" << d.h;
    EXPECT_EQ(got.y, d.opening.y) << d.w << "x" << d.h;
  }
}

// Pads through SDL's virtual joysticks: the kit is started afresh for each
// test in a folder of its own, so it reads that folder's controller database.
class SdlPads : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The dummy driver's window never has the focus, and SDL drops pad
    // input of an application without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    folder_ = std::filesystem::temp_directory_path() /
              ("pellunato_sdl_pads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "save");
    SetGameFolder(folder_.string());
  }
  void TearDown() override {
    for (SDL_Joystick* pad : pads_) SDL_JoystickClose(pad);
    KitEnd();
    std::filesystem::remove_all(folder_);
  }

  void StartKit() {
    SetWindowedMode(1);
    ASSERT_EQ(KitInit(), 0);
  }

  static SDL_VirtualJoystickDesc Describe(const char* name, Uint16 product, bool controller) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x7e57;
    desc.product_id = product;
    desc.name = name;
    return desc;
  }

  // Plugs a pad in; the kit sees it at the next message pump.
  SDL_Joystick* PlugIn(const SDL_VirtualJoystickDesc& desc) {
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    EXPECT_NE(pad, nullptr) << SDL_GetError();
    pads_.push_back(pad);
    // A virtual pad's triggers are whole-range axes: at rest at the bottom.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerRest);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
    PumpMessages();
    return pad;
  }

  void Unplug(SDL_Joystick* pad) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    std::erase(pads_, pad);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    PumpMessages();
  }

  // The pad bits after the pads' state has gone through a message pump.
  static int Bits() {
    PumpMessages();
    PumpMessages();  // taps of the first pump are forgotten: what is held remains
    return ReadPadState(kPadOneDevice);
  }

  static constexpr int kPadOneDevice = 0x0001;
  static constexpr Sint16 kTriggerRest = -32768;
  std::filesystem::path folder_;
  std::vector<SDL_Joystick*> pads_;
};

TEST_F(SdlPads, AMappedPadMovesAndPressesItsBoundButtonsTriggersIncluded) {
  StartKit();
  SDL_Joystick* pad = PlugIn(Describe("pellunato test pad", 1, true));
  ASSERT_EQ(sdlkit::OpenPadCount(), 1);
  struct Held {
    const char* what;
    int button;  // SDL_CONTROLLER_BUTTON_*, or -1
    int axis;    // SDL_CONTROLLER_AXIS_*, or -1
    Sint16 value, rest;
    int bits;
  };
  const Held cases[] = {
      {"A", SDL_CONTROLLER_BUTTON_A, -1, 0, 0, kPadButton1},
      {"B", SDL_CONTROLLER_BUTTON_B, -1, 0, 0, kPadButton2},
      {"Start pauses", SDL_CONTROLLER_BUTTON_START, -1, 0, 0, kPadButton7},
      {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, 0, kPadUp},
      {"left trigger as the left shoulder", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, kTriggerRest,
       kPadButton5},
      {"right trigger takes screenshots", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, kTriggerRest,
       kPadButton6},
      {"a trigger touched lightly", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -20000, kTriggerRest, 0},
      {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -32768, 0, kPadLeft},
      {"stick in its dead zone", -1, SDL_CONTROLLER_AXIS_LEFTY, 9000, 0, 0},
  };
  for (const Held& c : cases) {
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, 1);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    EXPECT_EQ(Bits(), c.bits) << c.what;
    if (c.button >= 0) SDL_JoystickSetVirtualButton(pad, c.button, 0);
    if (c.axis >= 0) SDL_JoystickSetVirtualAxis(pad, c.axis, c.rest);
    EXPECT_EQ(Bits(), 0) << c.what << " released";
  }
}

TEST_F(SdlPads, PadButtonsFollowTheSettings) {
  std::ofstream(folder_ / "save" / "settings.txt")
      << "pad_button1 = righttrigger x\n"
         "pad_button2 = nosuchbutton\n";
  StartKit();
  SDL_Joystick* pad = PlugIn(Describe("pellunato test pad", 1, true));
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_EQ(Bits(), kPadButton1 | kPadButton6) << "a trigger may serve two buttons";
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerRest);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
  EXPECT_EQ(Bits(), kPadButton1 | kPadButton3);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 0);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_EQ(Bits(), kPadButton2) << "an unreadable line keeps the default";
}

TEST_F(SdlPads, TwoPadsPluggedInAndOutAtAnyTimeBothDriveTheShip) {
  StartKit();
  SDL_Joystick* first = PlugIn(Describe("pellunato test pad", 1, true));
  SDL_Joystick* second = PlugIn(Describe("pellunato second pad", 2, true));
  EXPECT_EQ(sdlkit::OpenPadCount(), 2);
  SDL_JoystickSetVirtualButton(first, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  EXPECT_EQ(Bits(), kPadButton1 | kPadLeft) << "both pads read as pad 1";
  Unplug(first);
  EXPECT_EQ(sdlkit::OpenPadCount(), 1);
  EXPECT_EQ(Bits(), kPadLeft) << "the unplugged pad's button is gone";
  SDL_Joystick* again = PlugIn(Describe("pellunato test pad", 1, true));
  EXPECT_EQ(sdlkit::OpenPadCount(), 2);
  SDL_JoystickSetVirtualButton(again, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_EQ(Bits(), kPadButton2 | kPadLeft);
}

// A pad SDL has no mapping for is announced once and ignored; a line for it
// in the player's own database makes it work at the next start.
TEST_F(SdlPads, AnUnmappedPadIsAnnouncedOnceAndALineOfThePlayersMakesItWork) {
  const SDL_VirtualJoystickDesc odd = Describe("pellunato odd pad", 3, false);
  StartKit();
  testing::internal::CaptureStderr();
  SDL_Joystick* pad = PlugIn(odd);
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), guid, sizeof guid);
  Unplug(pad);
  PlugIn(odd);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sdlkit::OpenPadCount(), 0);
  EXPECT_NE(said.find(guid), std::string::npos) << said;
  EXPECT_NE(said.find("pellunato odd pad"), std::string::npos) << said;
  EXPECT_EQ(said.find(guid), said.rfind(guid)) << "announced once: " << said;

  for (SDL_Joystick* p : pads_) SDL_JoystickClose(p);
  pads_.clear();
  KitEnd();
  std::ofstream(folder_ / "save" / "gamecontrollerdb.txt")
      << "# the player's own pads\n"
      << guid << ",pellunato odd pad,a:b1,b:b0,dpup:b11,platform:Linux,\n";
  StartKit();
  SDL_Joystick* mapped = PlugIn(odd);
  EXPECT_EQ(sdlkit::OpenPadCount(), 1);
  SDL_JoystickSetVirtualButton(mapped, 1, 1);
  EXPECT_EQ(Bits(), kPadButton1) << "its button 1 is A now";
}

}  // namespace
