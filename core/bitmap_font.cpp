/*
 * Loads five bitmap fonts into one glyph table with 256 handles per font, one per byte, and draws
 * text by placing one glyph image per byte, centred in its cell. The step between glyphs comes
 * from each font's metrics, not from its cell size. Numbers are drawn right to left, from lastCell
 * down to cell 0. The ones digit of `code` picks the font, and any higher digits turn on leading
 * zeros.
 */
#include "core/bitmap_font.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_wrap.h"
#include "platform/kit.h"

int32_t FontGlyphTable[kFontCount * 256];

namespace {

struct FontFile {
  const char* path;
  int cellWidth, cellHeight;
  FontMetrics metrics;
};

// Fonts 1 and 4 are the same picture: 1 sets its glyphs closer together.
constexpr FontFile kFonts[kFontCount] = {
    {"data\\font_08x16_qev.bmp", 8, 16, {8, 16}},
    {"data\\font_16x16_qev.bmp", 16, 16, {12, 16}},
    {"data\\font_32x32_qev.bmp", 32, 32, {24, 32}},
    {"data\\font_06x08_qev.bmp", 6, 8, {6, 8}},
    {"data\\font_16x16_qev.bmp", 16, 16, {16, 16}},
};

// Code 0xFF has no cell: its handle stays 0 and draws nothing.
constexpr int kGlyphCells = 255;

bool ValidFont(int font) { return font >= 0 && font < kFontCount; }

// No range check here; every caller has checked the font with ValidFont first.
int Glyph(int font, unsigned char code) { return FontGlyphTable[font * 256 + code]; }

void DrawGlyph(int font, unsigned char code, int centreX, int centreY, double scale, int alpha) {
  SetBlendMode(kBlendAlpha, alpha);
  DrawImageRotated(centreX, centreY, scale, 0.0, Glyph(font, code), 1, 0);
}

// For example, code 12 gives font 2 with leading zeros, and code 2 gives font 2 without them.
void DrawNumber(int value, int x, int y, int lastCell, int alpha, int code) {
  const int font = code % 10;
  if (!ValidFont(font)) return;
  const bool leadingZeros = code / 10 != 0;
  const FontMetrics m = FontSize(font);
  const int centreY = y + m.height / 2;
  const bool negative = value < 0;
  // Widened to 64 bits so that the magnitude of INT_MIN still fits.
  int64_t magnitude = negative ? -int64_t(value) : int64_t(value);
  // The sign takes cell 0, the same cell as the highest digit when every cell is filled.
  if (negative) DrawGlyph(font, '-', x + m.advance / 2, centreY, 1.0, alpha);
  int digits = 1;
  for (int64_t rest = magnitude / 10; rest > 0; rest /= 10) ++digits;
  // For example, value 42 with lastCell 3 puts 2 in cell 3 and 4 in cell 2. Cells 1 and 0 show '0'
  // only with leading zeros. Digits beyond cell 0 are dropped.
  for (int k = 0; k <= lastCell; ++k) {
    const int centreX = x + (lastCell - k) * m.advance + m.advance / 2;
    if (k < digits) {
      DrawGlyph(font, static_cast<unsigned char>('0' + magnitude % 10), centreX, centreY, 1.0, alpha);
      magnitude /= 10;
    } else if (leadingZeros) {
      DrawGlyph(font, '0', centreX, centreY, 1.0, alpha);
    }
  }
}

}  // namespace

// An unknown font gets font 0's metrics.
FontMetrics FontSize(int font) { return ValidFont(font) ? kFonts[font].metrics : kFonts[0].metrics; }

void LoadBitmapFonts() {
  for (int font = 0; font < kFontCount; ++font) {
    const FontFile& f = kFonts[font];
    // 255 cells in rows of 16 fill entries 0..254 of the font's block, so byte b draws cell b.
    LoadImageGrid(f.path, kGlyphCells, 16, 16, f.cellWidth, f.cellHeight, FontGlyphTable + font * 256, 0);
  }
}

void DrawFontText(int font, int x, int y, const char* text) {
  DrawFontTextScaled(font, x, y, text, 255, 255);
}

void DrawFontTextScaled(int font, int x, int y, const char* text, int scale, int alpha) {
  if (!ValidFont(font) || !text) return;
  const FontMetrics m = FontSize(font);
  // A scale of 255 is full size. With advance 12 and scale 128, the step is truncated to 6.
  const int step = m.advance * scale / 255;
  const double imageScale = scale / 255.0;
  for (int i = 0; text[i] != '\0'; ++i) {
    DrawGlyph(font, static_cast<unsigned char>(text[i]), x + m.advance / 2 + i * step,
              y + m.height / 2, imageScale, alpha);
  }
}

void DrawFontNumber(int value, int x, int y, int lastCell, int code) {
  DrawNumber(value, x, y, lastCell, 255, code);
}

void DrawFontNumberAlpha(int value, int x, int y, int lastCell, int alpha, int code) {
  DrawNumber(value, x, y, lastCell, alpha, code);
}

void DrawFontValueAlpha(int value, int x, int y, int lastCell, int alpha, int code) {
  if (value >= 0) {
    DrawNumber(value, x, y, lastCell, alpha, code);
    return;
  }
  const int font = code % 10;
  int digits = 1;
  for (int64_t rest = -int64_t(value) / 10; rest > 0; rest /= 10) ++digits;
  // With value -1234 and lastCell 3, there are 4 digits and missingCells is 1. The number then
  // starts one advance further left with lastCell 4: the digits fill cells 1..4 and the sign fills
  // cell 0.
  const int missingCells = std::max(digits - lastCell, 0);  // cell 0 holds the sign
  // Passing only the font turns leading zeros off, so no zero covers the sign.
  DrawNumber(value, x - missingCells * FontSize(font).advance, y, lastCell + missingCells, alpha, font);
}

void DrawWrappedText(int x, int y, int widthChars, int lineStep, const char* text) {
  const uint32_t white = MakeColor(255, 255, 255);
  const std::vector<std::string> lines = WrapLines(text, widthChars, LanguageWrap());
  for (size_t i = 0; i < lines.size(); ++i) DrawText(x, y + int(i) * lineStep, lines[i].c_str(), white, 0);
}
