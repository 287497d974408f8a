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
// A number read from a file, shown as it is: like DrawFontNumberAlpha, but a
// negative value keeps its sign in sight. No leading zero covers the sign,
// and a value that needs every cell grows to the left by the cells it lacks.
void DrawFontValueAlpha(int value, int x, int y, int lastCell, int alpha, int code);
// The system-font text in white, broken into lines by WrapLines in the rule
// of the kit's language (core/text_wrap.h), one line every lineStep pixels.
void DrawWrappedText(int x, int y, int widthChars, int lineStep, const char* text);
