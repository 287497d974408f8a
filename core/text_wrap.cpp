#include "core/text_wrap.h"

#include <algorithm>

#include "platform/kit.h"

namespace {

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the character at p: 2 for a Shift-JIS pair, 1 otherwise.
int CharBytes(const unsigned char* p) { return IsShiftJisLead(p[0]) && p[1] ? 2 : 1; }

int LineLimit(int widthChars) { return std::clamp(2 * widthChars, 2, kWrapLineBytes - 1); }

// Lines as they fill, with the cut at kWrapMaxLines.
class LineList {
 public:
  LineList() : lines_(1) {}
  // False when the list is full: the text is cut there.
  bool NewLine() {
    if (int(lines_.size()) >= kWrapMaxLines) return false;
    lines_.emplace_back();
    return true;
  }
  std::string& Current() { return lines_.back(); }
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

std::vector<std::string> WrapFullWidth(const unsigned char* p, int limit) {
  LineList lines;
  bool full = false;  // the next byte starts a new line
  while (*p) {
    if (p[0] == '#') {
      if (p[1] == 'r' && !lines.NewLine()) break;
      full = full && p[1] != 'r';
      p += p[1] ? 2 : 1;
      continue;
    }
    // A full-width character is never split: it moves whole to the next line.
    const int width = CharBytes(p);
    if (full || int(lines.Current().size()) + width > limit) {
      if (!lines.NewLine()) break;
    }
    lines.Current().append(reinterpret_cast<const char*>(p), size_t(width));
    full = int(lines.Current().size()) >= limit;
    p += width;
  }
  return lines.Take();
}

// The text between "#r" marks, the other "#" pairs dropped.
std::vector<std::string> Paragraphs(const unsigned char* p) {
  std::vector<std::string> paragraphs(1);
  while (*p) {
    if (p[0] == '#') {
      if (p[1] == 'r') paragraphs.emplace_back();
      p += p[1] ? 2 : 1;
      continue;
    }
    paragraphs.back() += char(*p++);
  }
  return paragraphs;
}

// Appends a word of one paragraph: on this line after a space when it fits,
// else on a line of its own, split only when no line holds it. False once
// the list is full.
bool PlaceWord(LineList& lines, const std::string& word, int limit) {
  std::string& line = lines.Current();
  if (!line.empty() && int(line.size() + 1 + word.size()) <= limit) {
    line += ' ' + word;
    return true;
  }
  if (!line.empty() && !lines.NewLine()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(word.c_str());
  while (*p) {
    const int width = CharBytes(p);
    if (int(lines.Current().size()) + width > limit && !lines.NewLine()) return false;
    lines.Current().append(reinterpret_cast<const char*>(p), size_t(width));
    p += width;
  }
  return true;
}

std::vector<std::string> WrapWords(const unsigned char* text, int limit) {
  LineList lines;
  bool first = true;
  for (const std::string& paragraph : Paragraphs(text)) {
    if (!first && !lines.NewLine()) break;
    first = false;
    size_t at = 0;
    bool room = true;
    while (room && at < paragraph.size()) {
      const size_t start = paragraph.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const size_t end = std::min(paragraph.find(' ', start), paragraph.size());
      room = PlaceWord(lines, paragraph.substr(start, end - start), limit);
      at = end;
    }
    if (!room) break;
  }
  return lines.Take();
}

}  // namespace

std::vector<std::string> WrapLines(const char* text, int widthChars, TextWrap wrap) {
  const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
  const int limit = LineLimit(widthChars);
  return wrap == TextWrap::kWords ? WrapWords(p, limit) : WrapFullWidth(p, limit);
}

TextWrap LanguageWrap() { return GetLanguage() == kLanguageEnglish ? TextWrap::kWords : TextWrap::kFullWidth; }
