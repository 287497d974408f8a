/*
 * Tests the bitmap fonts: four sheets are cut into a table of 256 glyph slots per font, and text,
 * numbers and wrapped lines are drawn through the headless kit. The helpers turn the kit's draw
 * log back into glyphs with their centres or into text lines. SetUp writes blank sheets at each
 * font's size and loads them, so every test starts with all fonts present. The tests pin advances,
 * centres, scaling, right-aligned numbers, font fallbacks and the wrapping rules, including
 * Shift-JIS pairs and the line and buffer limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/bitmap_font.h"
#include "platform/kit.h"
#include "tests/core/temp_game_folder.h"

namespace {

// A glyph as the draw log shows it: the character code (from the cell's
// place on the font sheet), its centre, scale and blend parameter.
struct Glyph {
  int code;
  int x, y;
  double scale;
  int alpha;
  // Defaulted equality lets whole vectors of glyphs be compared in one EXPECT_EQ.
  bool operator==(const Glyph&) const = default;
};

// Printing lets a failing vector comparison show readable glyphs instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Glyph& g) {
  return out << "'" << char(g.code) << "'@(" << g.x << "," << g.y << ") scale " << g.scale
             << " alpha " << g.alpha;
}

// Only rotated image draws are glyphs; each must be drawn alpha-blended with transparency.
std::vector<Glyph> DrawnGlyphs() {
  std::vector<Glyph> glyphs;
  for (const headless::DrawCall& call : headless::Draws()) {
    if (call.kind != headless::DrawKind::kImageRotated) continue;
    const headless::ImageInfo cell = headless::Image(call.image);
    EXPECT_EQ(call.blendMode, kBlendAlpha);
    EXPECT_EQ(call.transparent, 1);
    // Sheets are 16 cells wide, so the code is row times 16 plus column: font 1's 'A' at (16, 64)
    // in 16-pixel cells is row 4, column 1, giving 65.
    glyphs.push_back({cell.y / cell.height * 16 + cell.x / cell.width, call.x, call.y, call.scale,
                      call.blendParam});
  }
  return glyphs;
}

// Wrapped text goes through the kit's text drawing, not the glyph cells.
std::vector<std::string> DrawnLines() {
  std::vector<std::string> lines;
  for (const headless::DrawCall& call : headless::Draws()) {
    if (call.kind == headless::DrawKind::kText) lines.push_back(call.text);
  }
  return lines;
}

class BitmapFontTest : public ::testing::Test {
 protected:
  // Each sheet is 16 cells by 16, so 128 by 256 gives 8 by 16 cells and 96 by 128 gives 6 by 8;
  // clearing the table first makes a slot with no glyph read 0.
  void SetUp() override {
    folder.WriteBmp("data/font_08x16_qev.bmp", 128, 256);
    folder.WriteBmp("data/font_16x16_qev.bmp", 256, 256);
    folder.WriteBmp("data/font_32x32_qev.bmp", 512, 512);
    folder.WriteBmp("data/font_06x08_qev.bmp", 96, 128);
    std::memset(FontGlyphTable, 0, sizeof FontGlyphTable);
    LoadBitmapFonts();
  }
  TempGameFolder folder;
};

TEST_F(BitmapFontTest, FontsAreCutByCodeAndFontsOneAndFourShareAPicture) {
  for (int font = 0; font < kFontCount; ++font) {
    EXPECT_NE(FontGlyphTable[font * 256 + 'A'], 0) << font;
    EXPECT_EQ(FontGlyphTable[font * 256 + 0xFF], 0) << font << ": code 0xFF has no glyph";
  }
  const headless::ImageInfo a = headless::Image(FontGlyphTable[1 * 256 + 0x41]);
  EXPECT_EQ(a.x, 16);  // row 4, column 1
  EXPECT_EQ(a.y, 64);
  // Font 4 takes its cells from the 16x16 sheet, which the test name says it shares with font 1.
  EXPECT_EQ(headless::Image(FontGlyphTable[4 * 256 + 0xB1]).path, "data\\font_16x16_qev.bmp");
  EXPECT_EQ(headless::Image(FontGlyphTable[3 * 256 + 0xFE]).width, 6);
  EXPECT_EQ(FontSize(1).advance, 12);
  EXPECT_EQ(FontSize(4).advance, 16);
  EXPECT_EQ(FontSize(2).height, 32);
  EXPECT_EQ(FontSize(9).advance, 8);  // outside 0..4: font 0's size
}

// Unlike the game sheets, a missing font file stops nothing: that font's slots stay 0 and drawing
// with it logs no glyph.
TEST_F(BitmapFontTest, MissingFontFilesLeaveTheTextInvisible) {
  std::memset(FontGlyphTable, 0, sizeof FontGlyphTable);
  folder.Remove("data/font_32x32_qev.bmp");
  LoadBitmapFonts();
  EXPECT_EQ(FontGlyphTable[2 * 256 + 'A'], 0);
  EXPECT_NE(FontGlyphTable[3 * 256 + 'A'], 0);  // the fonts after it still load
  DrawFontText(2, 0, 0, "AB");
  EXPECT_TRUE(DrawnGlyphs().empty());
}

TEST_F(BitmapFontTest, TextGlyphsSitOneAdvanceApart) {
  // Font 1 steps 12 pixels; the first centre is half a cell in at (106, 58), and 'B' lands two
  // steps on at 130 because the 0xFF byte keeps its cell.
  DrawFontText(1, 100, 50, "A\xFF" "B");
  EXPECT_EQ(DrawnGlyphs(), (std::vector<Glyph>{{'A', 106, 58, 1.0, 255}, {'B', 130, 58, 1.0, 255}}))
      << "0xFF draws nothing but keeps its cell";
}

TEST_F(BitmapFontTest, ScaledTextContractsTowardsItsFirstGlyph) {
  DrawFontTextScaled(1, 0, 0, "ABC", 128, 77);
  // The scale argument is out of 255, so 128 becomes 128/255, while 77 passes through as the blend
  // parameter.
  const double half = 128 / 255.0;
  // Step 12 * 128 / 255 = 6; the first centre keeps the unscaled half cell.
  EXPECT_EQ(DrawnGlyphs(), (std::vector<Glyph>{{'A', 6, 8, half, 77}, {'B', 12, 8, half, 77},
                                               {'C', 18, 8, half, 77}}));
}

// In the cases shown, the code's ones digit picks the font and adding ten turns on leading zeros;
// lastCell is the index of the rightmost cell.
struct NumberCase {
  const char* what;
  int value, lastCell, code;
  std::vector<Glyph> glyphs;
};

// Digits go from the lowest one leftwards starting at lastCell, and font 0's cell n is centred at
// 4 + 8n, so lastCell 3 puts the units at 28. A minus sign always sits in cell 0, extra digits are
// dropped, and the lowest int still shows all ten digits.
TEST_F(BitmapFontTest, NumbersAreRightAlignedInTheirCells) {
  const NumberCase cases[] = {
      {"zero in four cells", 0, 3, 0, {{'0', 28, 8, 1.0, 255}}},
      {"zero with leading zeros", 0, 3, 10,
       {{'0', 28, 8, 1.0, 255}, {'0', 20, 8, 1.0, 255}, {'0', 12, 8, 1.0, 255}, {'0', 4, 8, 1.0, 255}}},
      {"minus five in font 1", -5, 3, 1, {{'-', 6, 8, 1.0, 255}, {'5', 42, 8, 1.0, 255}}},
      {"too many digits keep the lowest", 123456, 2, 0,
       {{'6', 20, 8, 1.0, 255}, {'5', 12, 8, 1.0, 255}, {'4', 4, 8, 1.0, 255}}},
      {"a digit in cell 0 covers the minus sign", -123, 2, 0,
       {{'-', 4, 8, 1.0, 255}, {'3', 20, 8, 1.0, 255}, {'2', 12, 8, 1.0, 255}, {'1', 4, 8, 1.0, 255}}},
      {"font 1 with zeros (code 11)", 42, 3, 11,
       {{'2', 42, 8, 1.0, 255}, {'4', 30, 8, 1.0, 255}, {'0', 18, 8, 1.0, 255}, {'0', 6, 8, 1.0, 255}}},
      {"the lowest int", -2147483647 - 1, 9, 0,
       {{'-', 4, 8, 1.0, 255}, {'8', 76, 8, 1.0, 255}, {'4', 68, 8, 1.0, 255}, {'6', 60, 8, 1.0, 255},
        {'3', 52, 8, 1.0, 255}, {'8', 44, 8, 1.0, 255}, {'4', 36, 8, 1.0, 255}, {'7', 28, 8, 1.0, 255},
        {'4', 20, 8, 1.0, 255}, {'1', 12, 8, 1.0, 255}, {'2', 4, 8, 1.0, 255}}},
  };
  for (const NumberCase& c : cases) {
    // Clearing between cases keeps each comparison to that case's own draws.
    headless::ClearDraws();
    DrawFontNumber(c.value, 0, 0, c.lastCell, c.code);
    EXPECT_EQ(DrawnGlyphs(), c.glyphs) << c.what;
  }
}

TEST_F(BitmapFontTest, NumberAlphaAndBadFonts) {
  // Drawn in font 2 with blend parameter 90 passed through to the glyph.
  DrawFontNumberAlpha(7, 0, 0, 0, 90, 2);
  EXPECT_EQ(DrawnGlyphs(), (std::vector<Glyph>{{'7', 12, 16, 1.0, 90}}));
  headless::ClearDraws();
  // Fonts outside the table and null text must all draw nothing rather than read outside it.
  DrawFontNumber(7, 0, 0, 0, 7);  // font 7 does not exist
  DrawFontNumber(7, 0, 0, 0, -1);
  DrawFontText(5, 0, 0, "A");
  DrawFontText(1, 0, 0, nullptr);
  EXPECT_TRUE(headless::Draws().empty());
}

struct WrapCase {
  const char* what;
  // Width counts characters of two bytes each, as the cases show.
  int width;
  std::string text;
  std::vector<std::string> lines;
};

TEST_F(BitmapFontTest, WrappedTextBreaksAtMarksAndWidth) {
  const WrapCase cases[] = {
      {"#r breaks, # with another byte is dropped", 22, "ab#rcd#xef", {"ab", "cdef"}},
      {"width counts two bytes per character", 2, "abcdef", {"abcd", "ef"}},
      {"a full line followed by #r makes no empty line", 2, "abcd#ref", {"abcd", "ef"}},
      {"an exact fit starts no new line", 2, "abcd", {"abcd"}},
      {"empty text draws one empty line", 22, "", {""}},
      {"#r at the end starts an empty line", 22, "ab#r", {"ab", ""}},
      {"a lone # at the end is dropped", 22, "ab#", {"ab"}},
      // A full-width character moves whole to the next line.
      {"Shift-JIS pairs stay whole", 2, "abc\x82\xA0" "d", {"abc", "\x82\xA0" "d"}},
  };
  for (const WrapCase& c : cases) {
    headless::ClearDraws();
    // Arguments are the position, the width, the line step and the text.
    DrawWrappedText(36, 360, c.width, 24, c.text.c_str());
    EXPECT_EQ(DrawnLines(), c.lines) << c.what;
  }
}

// Every line keeps the same x, steps down by the line-step argument, and is drawn white with no
// edge colour.
TEST_F(BitmapFontTest, WrappedLinesStepDownInWhite) {
  DrawWrappedText(64, 384, 22, 16, "one#rtwo#rthree");
  const auto& draws = headless::Draws();
  ASSERT_EQ(draws.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(draws[i].x, 64);
    EXPECT_EQ(draws[i].y, 384 + 16 * i);
    EXPECT_EQ(draws[i].colour, MakeColor(255, 255, 255));
    EXPECT_EQ(draws[i].edgeColour, 0u);
  }
}

TEST_F(BitmapFontTest, OverlongTextIsCutNotOverrun) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line#r";
  DrawWrappedText(0, 0, 22, 16, text.c_str());
  // Forty lines are cut to 32.
  EXPECT_EQ(DrawnLines().size(), 32u);
  headless::ClearDraws();
  DrawWrappedText(0, 0, 500, 16, std::string(300, 'x').c_str());  // wider than a line can hold
  const auto lines = DrawnLines();
  // The 300 bytes split into 127, 127 and 46, so one line never holds more than 127 bytes whatever
  // the width.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 127u);
  EXPECT_EQ(lines[2].size(), 46u);
  headless::ClearDraws();
  DrawWrappedText(0, 0, 0, 16, "abc");  // no width: two bytes a line still
  // A width of 0 still wraps after one character.
  EXPECT_EQ(DrawnLines(), (std::vector<std::string>{"ab", "c"}));
}

}  // namespace
