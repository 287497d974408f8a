// Checks the generated front-end data against how the game uses it: every
// rectangle the scenes cut from a picture lies inside it, every picture lands
// on the 640x480 screen where the scenes draw it, every byte the game prints
// has a glyph in the cell of that code, and the data marker opens with the
// version line the program looks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "front_art.h"

namespace {

namespace fs = std::filesystem;

// A decoded picture whose pixels are packed as 0xAARRGGBB: alpha in the top byte, then red, green
// and blue. At indexes row-major without bounds checks, so callers keep x below width and y below
// height.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // rows top-down
  uint32_t At(int x, int y) const { return argb[size_t(y) * width + x]; }
};

// Assembles four bytes little-endian. The top byte is widened to uint32_t before the shift so a
// byte of 128 or more cannot shift into the sign bit of an int. Example: bytes 36 00 00 00 give
// 54.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Reads the 32-bit bottom-up BMPs the generator writes; an empty image when
// the file is missing or of another kind.
Image ReadBmp32(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  Image img;
  // 54 bytes is the 14-byte file header plus the 40-byte info header. Offset 28 holds the 16-bit
  // bits-per-pixel field, hence the mask; anything but 32 is refused.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (Le32(b, 28) & 0xFFFF) != 32) return img;
  // Width and height sit at offsets 18 and 22, and the pixel data starts at the offset stored at
  // 10. A top-down file stores a negative height, which fails the h <= 0 test below, so only
  // bottom-up files are accepted.
  const int w = int(Le32(b, 18)), h = int(Le32(b, 22));
  const size_t offset = Le32(b, 10);
  // Guarantees that every pixel read below lies inside the buffer. For example, a 640x480 picture
  // needs offset + 1,228,800 bytes.
  if (w <= 0 || h <= 0 || b.size() < offset + size_t(w) * h * 4) return img;
  img.width = w;
  img.height = h;
  img.argb.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    // The file stores its bottom row first, so image row y comes from stored row h-1-y. Four-byte
    // pixels keep every row a multiple of four bytes, so no row padding has to be skipped.
    for (int x = 0; x < w; ++x) img.argb[size_t(y) * w + x] = Le32(b, offset + (size_t(h - 1 - y) * w + x) * 4);
  }
  return img;
}

int Alpha(uint32_t p) { return p >> 24; }
// A near-white, mostly opaque pixel: alpha at least 128 and every channel at least 200. The font
// tests count these as glyph body.
bool IsFill(uint32_t p) {
  return Alpha(p) >= 128 && ((p >> 16) & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && (p & 0xFF) >= 200;
}
// A dark, mostly opaque pixel with every channel below 80. The font tests count these as a glyph's
// outline.
bool IsDarkEdge(uint32_t p) {
  return Alpha(p) >= 128 && ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
}

// The whole front-end art is generated once per suite into a temporary folder named by the process
// id, and every test reads from that folder. SetUp asserts that generation succeeded, so each test
// fails plainly instead of reading partial output.
class FrontArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("front_art_test_" + std::to_string(::getpid()));
    generated_ = art::MakeFrontArt(PELLUNATO_FRONT_TEXTS_DIR, dir_.string());
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of teardown.
    fs::remove_all(dir_, ec);
  }
  void SetUp() override { ASSERT_TRUE(generated_) << "the generator reported a failure"; }
  static Image Load(const std::string& name) { return ReadBmp32(dir_ / name); }

  static fs::path dir_;
  static bool generated_;
};
fs::path FrontArt::dir_;
bool FrontArt::generated_ = false;

struct Rect {
  int x, y, w, h;
};

struct Cut {
  const char* file;
  Rect r;
};

// Rectangles the scenes cut from pictures, as x, y, w, h.
std::vector<Cut> SceneCuts() {
  std::vector<Cut> cuts = {
      {"title_rogo.bmp", {0, 0, 512, 256}},      // logo, upper part
      {"title_rogo.bmp", {0, 256, 448, 192}},    // logo, lower part
      {"moyou02.bmp", {0, 0, 256, 256}},         // select decoration B
      {"moyou02.bmp", {256, 0, 128, 128}},       // select decoration C
      {"kekka.bmp", {0, 0, 640, 480}},           // results screen
      {"kekka.bmp", {0, 480, 144, 24}},          // no-shot badge
      {"kekka.bmp", {144, 480, 144, 24}},        // no-special badge
  };
  // Eight 320x32 menu strips stacked downward. The last one, i = 7, spans y 224..256, so
  // title_moji.bmp must be at least 320x256.
  for (int i = 0; i < 8; ++i) cuts.push_back({"title_moji.bmp", {0, 32 * i, 320, 32}});
  // Eight 512x192 panels in two columns of four rows, spaced 256 apart. For example, i = 5 gives
  // (512, 256). The last one, i = 7, at (512, 768), needs a picture at least 1024 wide and 960
  // tall.
  for (int i = 0; i < 8; ++i) cuts.push_back({"syoukai.bmp", {(i / 4) * 512, (i % 4) * 256, 512, 192}});
  return cuts;
}

TEST_F(FrontArt, EveryCutLiesInsideItsPicture) {
  for (const Cut& c : SceneCuts()) {
    Image img = Load(c.file);
    // ASSERT stops at the first missing picture, because the bounds check below would be
    // meaningless against a 0x0 image.
    ASSERT_GT(img.width, 0) << c.file << " is missing or not a 32-bit BMP";
    EXPECT_TRUE(c.r.x >= 0 && c.r.y >= 0 && c.r.x + c.r.w <= img.width && c.r.y + c.r.h <= img.height)
        << c.file << " cut (" << c.r.x << "," << c.r.y << ") " << c.r.w << "x" << c.r.h
        << " leaves the " << img.width << "x" << img.height << " picture";
  }
}

TEST_F(FrontArt, BackdropsFillTheScreenExactly) {
  // Drawn centred at (320,240): any other size leaves a border or is cropped.
  for (const char* file : {"title.bmp", "manual.bmp", "wall02.bmp", "shop.bmp", "music.bmp",
                           "continue.bmp", "text_bg.bmp", "waku_01.bmp"}) {
    Image img = Load(file);
    EXPECT_EQ(img.width, 640) << file;
    EXPECT_EQ(img.height, 480) << file;
  }
}

// Scenes draw these without transparency, so a pixel left transparent by the
// painter shows as black on the screen.
TEST_F(FrontArt, PicturesDrawnOpaqueHaveNoHoles) {
  std::vector<std::string> files = {"title.bmp", "manual.bmp", "wall02.bmp", "shop.bmp", "music.bmp",
                                    "continue.bmp"};
  for (const char* song : {"song_title", "song_clear", "song_story", "song_boss", "song_over", "song_end",
                           "song_shop", "song_continue", "song_sentaku", "song_st_01", "song_st_02",
                           "song_st_03", "song_st_04", "song_st_05", "song_st_06"}) {
    files.push_back(std::string("song/") + song + ".bmp");
  }
  for (const std::string& file : files) {
    Image img = Load(file);
    ASSERT_GT(img.width, 0) << file << " is missing";
    int holes = 0;
    // Any alpha below 255 counts, including partly transparent pixels.
    for (uint32_t p : img.argb) holes += Alpha(p) < 255;
    EXPECT_EQ(holes, 0) << file << " has pixels that are not fully opaque";
  }
}

struct Placement {
  std::string file;
  // With w = 0 the picture's own size is used, and h is ignored as well.
  Rect part;  // w = 0: the whole picture
  int cx, cy;  // centre on the screen
};

TEST_F(FrontArt, PicturesLandOnTheScreenWhereTheScenesDrawThem) {
  std::vector<Placement> placed = {
      {"title_rogo.bmp", {0, 0, 512, 256}, 384, 256},    // title screen
      {"title_rogo.bmp", {0, 256, 448, 192}, 416, 384},
      {"title_rogo.bmp", {0, 0, 512, 256}, 320, 240},    // end of the staff roll
      {"title_rogo.bmp", {0, 256, 448, 192}, 320, 368},
      {"kekka.bmp", {0, 480, 144, 24}, 272, 120},
      {"kekka.bmp", {144, 480, 144, 24}, 272, 144},
      {"botan1.bmp", {0, 0, 0, 0}, 120, 464},
      {"botan2.bmp", {0, 0, 0, 0}, 520, 464},
  };
  for (int i = 0; i < 8; ++i) placed.push_back({"title_moji.bmp", {0, 32 * i, 320, 32}, 192, 192 + 32 * i});
  for (const char* song : {"song_title", "song_clear", "song_story", "song_boss", "song_over", "song_end",
                           "song_shop", "song_continue", "song_sentaku", "song_st_01", "song_st_02",
                           "song_st_03", "song_st_04", "song_st_05", "song_st_06"}) {
    placed.push_back({std::string("song/") + song + ".bmp", {0, 0, 0, 0}, 320, 272});
  }
  for (const Placement& p : placed) {
    Image img = Load(p.file);
    ASSERT_GT(img.width, 0) << p.file << " is missing";
    // Both sizes depend on part.w, so a whole-picture placement takes its width and height from
    // the image.
    const int w = p.part.w ? p.part.w : img.width, h = p.part.w ? p.part.h : img.height;
    // Integer halving gives the top-left corner. The upper logo part at (384, 256) spans (128,
    // 128)-(640, 384) and touches the right edge exactly. A song picture centred at y 272 may be
    // at most 416 tall before its bottom passes 480.
    const int left = p.cx - w / 2, top = p.cy - h / 2;
    EXPECT_TRUE(left >= 0 && top >= 0 && left + w <= 640 && top + h <= 480)
        << p.file << " drawn at (" << p.cx << "," << p.cy << ") spans (" << left << "," << top
        << ")-(" << left + w << "," << top + h << ")";
  }
}

// Unselected title items are drawn at a quarter opacity, so the logo must not
// cover the menu column (items centred at x 192, y 192..416, 320x32 each).
TEST_F(FrontArt, TitleLogoLeavesTheMenuColumnClear) {
  Image logo = Load("title_rogo.bmp");
  ASSERT_GT(logo.width, 0);
  // Eight items centred at x 192, each 320 wide, span x 32..352. Centres y 192..416 with
  // half-height 16 span y 176..432, which is 256 rows.
  const Rect menu{32, 176, 320, 256};
  struct Part {
    Rect r;
    int cx, cy;
  };
  for (const Part& part : {Part{{0, 0, 512, 256}, 384, 256}, Part{{0, 256, 448, 192}, 416, 384}}) {
    const int left = part.cx - part.r.w / 2, top = part.cy - part.r.h / 2;
    int worst = 0;
    for (int y = menu.y; y < menu.y + menu.h; ++y) {
      for (int x = menu.x; x < menu.x + menu.w; ++x) {
        // Maps a screen pixel into the logo part's own coordinates. With the upper part's corner
        // at (128, 128), the screen pixel (200, 200) reads logo pixel (72, 72). Screen pixels
        // outside the part are skipped.
        const int lx = x - left, ly = y - top;
        if (lx < 0 || ly < 0 || lx >= part.r.w || ly >= part.r.h) continue;
        worst = std::max(worst, Alpha(logo.At(part.r.x + lx, part.r.y + ly)));
      }
    }
    // The worst alpha must stay below 16 out of 255.
    EXPECT_LT(worst, 16) << "logo part at (" << part.r.x << "," << part.r.y << ") covers the menu";
  }
}

struct FontSheet {
  const char* file;
  int cellW, cellH;
  int advance;       // the narrowest advance the game sets the font at
  bool entryMarks;   // carries the name entry's delete and end cells
};

// The single-byte codes the game prints: 0x21..0x7E (94 codes) and 0xA1..0xDF (63 codes), 157 in
// all. Space, 0x20, is not among them, so its cell must be blank.
bool Printed(int code) { return (code >= 0x21 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF); }

class FontSheets : public FrontArt, public ::testing::WithParamInterface<FontSheet> {};

TEST_P(FontSheets, GlyphSitsInTheCellOfItsCode) {
  const FontSheet& f = GetParam();
  Image img = Load(f.file);
  ASSERT_EQ(img.width, 16 * f.cellW) << f.file;
  ASSERT_EQ(img.height, 16 * f.cellH) << f.file;
  for (int code = 0; code < 256; ++code) {
    // Code c lives in column c % 16, row c / 16 of the 16x16 grid. For example, 0x41 on the 8x16
    // sheet starts at (8, 64). Codes 0x80 and 0x81 are wanted only on sheets flagged entryMarks.
    const bool wanted = Printed(code) || (f.entryMarks && (code == 0x80 || code == 0x81));
    int fill = 0, edge = 0, any = 0;
    for (int y = 0; y < f.cellH; ++y) {
      for (int x = 0; x < f.cellW; ++x) {
        uint32_t p = img.At((code % 16) * f.cellW + x, (code / 16) * f.cellH + y);
        fill += IsFill(p);
        edge += IsDarkEdge(p);
        any += Alpha(p) > 0;
      }
    }
    if (wanted) {
      EXPECT_GT(fill, 0) << f.file << " code 0x" << std::hex << code << " has no white glyph";
      EXPECT_GT(edge, 0) << f.file << " code 0x" << std::hex << code << " has no dark edge";
    } else {
      // Any pixel with nonzero alpha in an unwanted cell is a failure, even a faint one.
      EXPECT_EQ(any, 0) << f.file << " code 0x" << std::hex << code << " should be empty";
    }
  }
}

TEST_P(FontSheets, NoTwoCodesShareAGlyph) {
  const FontSheet& f = GetParam();
  Image img = Load(f.file);
  ASSERT_EQ(img.width, 16 * f.cellW);
  // Copies one cell's pixels so two cells can be compared with vector equality.
  auto cell = [&](int code) {
    std::vector<uint32_t> px;
    for (int y = 0; y < f.cellH; ++y) {
      for (int x = 0; x < f.cellW; ++x) px.push_back(img.At((code % 16) * f.cellW + x, (code / 16) * f.cellH + y));
    }
    return px;
  };
  std::vector<int> codes;
  for (int code = 0; code < 256; ++code) {
    if (Printed(code)) codes.push_back(code);
  }
  // Compares every pair of printed codes pixel for pixel: 157 codes give 12,246 pairs. Cells 0x80
  // and 0x81 are left out of the comparison.
  for (size_t i = 0; i < codes.size(); ++i) {
    for (size_t j = i + 1; j < codes.size(); ++j) {
      EXPECT_NE(cell(codes[i]), cell(codes[j]))
          << f.file << ": codes 0x" << std::hex << codes[i] << " and 0x" << codes[j] << " look the same";
    }
  }
}

// Texts set glyphs `advance` pixels apart; a glyph body wider than that would
// run into its neighbour.
TEST_P(FontSheets, GlyphBodiesFitTheAdvance) {
  const FontSheet& f = GetParam();
  Image img = Load(f.file);
  ASSERT_EQ(img.width, 16 * f.cellW);
  // Columns outside the advance, split evenly between the two sides, must carry no fill. A 32x32
  // cell with advance 24 gives margin 4, so columns 0-3 and 28-31 are checked. The 8x16 and 6x8
  // sheets give margin 0 and check nothing. Dark edge pixels may still sit in the margin.
  const int margin = (f.cellW - f.advance) / 2;
  for (int code = 0; code < 256; ++code) {
    if (!Printed(code)) continue;
    for (int y = 0; y < f.cellH; ++y) {
      for (int x = 0; x < f.cellW; ++x) {
        if (x >= margin && x < f.cellW - margin) continue;
        EXPECT_FALSE(IsFill(img.At((code % 16) * f.cellW + x, (code / 16) * f.cellH + y)))
            << f.file << " code 0x" << std::hex << code << " spills at column " << std::dec << x;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontSheets,
                         ::testing::Values(FontSheet{"font_08x16_qev.bmp", 8, 16, 8, false},
                                           FontSheet{"font_16x16_qev.bmp", 16, 16, 12, false},
                                           FontSheet{"font_32x32_qev.bmp", 32, 32, 24, true},
                                           FontSheet{"font_06x08_qev.bmp", 6, 8, 6, false}),
                         [](const auto& info) {
                           // "font_08x16_qev.bmp" yields "08x16", which names each instance of the
                           // suite.
                           std::string n = info.param.file;
                           return n.substr(5, 5);
                         });

// The English edition holds exactly the worded pictures, each shaped like the
// Japanese one so every cut and placement above holds for it too, and
// lettered differently.
TEST_F(FrontArt, TheEnglishEditionLettersExactlyTheWordedPictures) {
  // Writing under the suite's folder means TearDownTestSuite removes the English edition too.
  const fs::path english = dir_ / "en";
  ASSERT_TRUE(art::MakeWordedFrontArt(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/en", english.string()));
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(english)) {
    // Paths relative to the edition's root, such as song/..., so they can be compared with the
    // list WordedPictures returns.
    if (entry.is_regular_file()) written.push_back(fs::relative(entry.path(), english).string());
  }
  std::vector<std::string> worded = art::WordedPictures();
  std::sort(written.begin(), written.end());
  std::sort(worded.begin(), worded.end());
  EXPECT_EQ(written, worded);
  for (const std::string& file : worded) {
    const Image japanese = Load(file);
    const Image translated = ReadBmp32(english / file);
    ASSERT_GT(japanese.width, 0) << file << " is listed as worded but the game has no such picture";
    ASSERT_EQ(translated.width, japanese.width) << file;
    ASSERT_EQ(translated.height, japanese.height) << file;
    // Same size but at least one differing pixel. An unchanged copy of the Japanese picture fails
    // here.
    EXPECT_NE(translated.argb, japanese.argb) << file << " carries the same lettering in both";
  }
  for (const char* opaque : {"manual.bmp", "shop.bmp", "kekka.bmp"}) {
    const Image img = ReadBmp32(english / opaque);
    int holes = 0;
    // Only the top 480 rows are checked, which is the part drawn on the screen. Rows below that,
    // such as kekka.bmp's badges at y 480, may hold transparency.
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < img.width; ++x) holes += Alpha(img.At(x, y)) < 255;
    }
    EXPECT_EQ(holes, 0) << opaque << " is drawn opaque";
  }
}

// A word longer than its place fails the picture instead of running over it;
// the shipped word in the same place passes.
void Widen(std::string& word) { word.append(100, 'W'); }

TEST_F(FrontArt, AWordTooWideForItsPlaceFailsItsPicture) {
  art::FrontTexts base;
  std::string error;
  ASSERT_TRUE(art::LoadFrontTexts(std::string(PELLUNATO_FRONT_TEXTS_DIR) + "/en", &base, &error)) << error;
  using Texts = art::FrontTexts;
  const auto title = [](const std::string& d, const Texts& t) { return art::MakeTitleLettering(d, t.lettering.title); };
  const auto menus = [](const std::string& d, const Texts& t) { return art::MakeMenuPictures(d, t.lettering); };
  const auto results = [](const std::string& d, const Texts& t) { return art::MakeResultsPicture(d, t.lettering.results); };
  const auto story = [](const std::string& d, const Texts& t) { return art::MakeStoryButtons(d, t.lettering.story); };
  const auto songs = [](const std::string& d, const Texts& t) { return art::MakeSongPictures(d, t.lettering.songs); };
  const auto manual = [](const std::string& d, const Texts& t) { return art::MakeManual(d, t.manual); };
  // Each case names a place, the edit that overflows it, and the generator that letters it.
  const struct {
    const char* place;
    std::function<void(Texts&)> widen;
    std::function<bool(const std::string&, const Texts&)> make;
  } cases[] = {
      {"logo word", [](Texts& t) { Widen(t.lettering.title.logoMiddle); }, title},
      {"logo ribbon", [](Texts& t) { Widen(t.lettering.title.logoRibbon); }, title},
      {"menu item", [](Texts& t) { Widen(t.lettering.title.items[2].first); }, title},
      {"menu caption", [](Texts& t) { Widen(t.lettering.title.items[6].second); }, title},
      {"shop welcome", [](Texts& t) { Widen(t.lettering.shop.welcome); }, menus},
      {"shop heading", [](Texts& t) { Widen(t.lettering.shop.heading); }, menus},
      {"price tab", [](Texts& t) { Widen(t.lettering.shop.priceTab); }, menus},
      {"music keys", [](Texts& t) { Widen(t.lettering.music.keys); }, menus},
      {"advice tab", [](Texts& t) { Widen(t.lettering.continueScreen.adviceTab); }, menus},
      {"bonus tab", [](Texts& t) { Widen(t.lettering.results.bonusTab); }, results},
      {"results label", [](Texts& t) { Widen(t.lettering.results.lives); }, results},
      {"record unit", [](Texts& t) { Widen(t.lettering.results.records[7].second); }, results},
      {"money line", [](Texts& t) { Widen(t.lettering.results.livesToMoney); }, results},
      {"money unit", [](Texts& t) { Widen(t.lettering.results.moneyUnit); }, results},
      {"badge", [](Texts& t) { Widen(t.lettering.results.noSpecial); }, results},
      {"story button", [](Texts& t) { Widen(t.lettering.story.skip); }, story},
      {"song title", [](Texts& t) { Widen(t.lettering.songs.titles[8]); }, songs},
      {"coin sign", [](Texts& t) { Widen(t.lettering.songs.coinSign); }, songs},
      {"manual tab", [](Texts& t) { Widen(t.manual.rulesTab); }, manual},
      {"manual pad note", [](Texts& t) { Widen(t.manual.pad); }, manual},
  };
  const fs::path out = dir_ / "too_wide";
  fs::create_directories(out);
  for (const auto& c : cases) {
    // The unedited words must pass first, so that a failure after widening is caused by the
    // widened word alone. Each case works on a fresh copy of base, so only one word is ever too
    // wide.
    EXPECT_TRUE(c.make(out.string(), base)) << c.place << ": the shipped words fit";
    Texts texts = base;
    c.widen(texts);
    // Every case writes into the same too_wide folder and overwrites what the last one left.
    EXPECT_FALSE(c.make(out.string(), texts)) << c.place << " took a word wider than its place";
  }
}

TEST_F(FrontArt, DataMarkerStartsWithTheVersionLine) {
  std::ifstream in(dir_ / "pellunato.dat", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The first line must end with CR LF, and the text before it must match exactly.
  const size_t end = bytes.find("\r\n");
  ASSERT_NE(end, std::string::npos) << "the first line must end with CR LF";
  EXPECT_EQ(bytes.substr(0, end), "pellunatov100");
}

}  // namespace
