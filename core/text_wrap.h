// Breaking a system-font text into the lines of a box: Japanese texts every
// so many full-width characters, English texts between words. "#r" breaks
// the line in both; any other "#" and the byte after it are dropped.
#pragma once

#include <string>
#include <vector>

enum class TextWrap { kFullWidth, kWords };

// At most this many lines of at most kWrapLineBytes - 1 bytes; a longer text
// is cut.
constexpr int kWrapMaxLines = 32;
constexpr int kWrapLineBytes = 128;

// The lines of `text` (Shift-JIS) in a box `widthChars` full-width
// characters wide (two bytes each; at least one). A full-width character is
// never split; kWords moves a word that does not fit whole to the next line
// and splits only a word longer than a whole line. Always one line at least.
std::vector<std::string> WrapLines(const char* text, int widthChars, TextWrap wrap);

// The rule of the kit's language: words in English, full-width characters in
// Japanese.
TextWrap LanguageWrap();
