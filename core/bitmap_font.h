// Bitmap-font text: five fonts of 16 x 16 glyph cells indexed by byte.
#pragma once

#include <cstdint>

constexpr int kFontCount = 5;
extern int32_t FontGlyphTable[kFontCount * 256];

struct FontMetrics {
  int advance;
  int height;
};
FontMetrics FontSize(int font);

void LoadBitmapFonts();
void DrawFontText(int font, int x, int y, const char* text);
void DrawFontTextScaled(int font, int x, int y, const char* text, int scale, int alpha);
void DrawFontNumber(int value, int x, int y, int lastCell, int code);
void DrawFontNumberAlpha(int value, int x, int y, int lastCell, int alpha, int code);
void DrawWrappedText(int x, int y, int widthChars, int lineStep, const char* text);
