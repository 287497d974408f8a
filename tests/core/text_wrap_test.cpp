// Breaking system-font texts into the lines of their box: English between
// words, Japanese every so many full-width characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_wrap.h"
#include "platform/kit.h"

namespace {

using Lines = std::vector<std::string>;

// One case of the word rule: the width of the box, the text, and the lines WrapLines must return,
// with `what` printed when a case fails.
struct WordCase {
  const char* what;
  // A width of 5 gives 10 bytes, so "one two three" (13 bytes) breaks before "three", and "three
  // four" (10 bytes) fits exactly.
  int widthChars;  // two bytes each
  std::string text;
  Lines lines;
};

TEST(TextWrapTest, EnglishBreaksBetweenWords) {
  const WordCase cases[] = {
      {"a word that does not fit moves whole", 5, "one two three four", {"one two", "three four"}},
      {"an exact fit stays on its line", 4, "abcd efg", {"abcd efg"}},
      {"one byte more moves the last word", 4, "abcd efgh", {"abcd", "efgh"}},
      {"runs of spaces count once and never lead a line", 4, "  ab    cd   ", {"ab cd"}},
      {"a word wider than a line is split", 2, "abcdefghij xy", {"abcd", "efgh", "ij", "xy"}},
      {"#r breaks the line", 22, "first#rsecond", {"first", "second"}},
      {"#r after a full line makes no empty line either", 2, "abcd#ref", {"abcd", "ef"}},
      {"#r at the end starts an empty line", 22, "ab#r", {"ab", ""}},
      {"other # pairs are dropped inside a word", 22, "ab#xcd ef", {"abcd ef"}},
      {"empty text is one empty line", 22, "", {""}},
      {"a Shift-JIS pair is never split", 2, "abc\x82\xA0" "d", {"abc", "\x82\xA0" "d"}},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(WrapLines(c.text.c_str(), c.widthChars, TextWrap::kWords), c.lines) << c.what;
  }
}

// Whatever the text, the lines stay inside the box and the list stops at
// its last line.
TEST(TextWrapTest, LinesNeverPassTheBoxOrTheLineCount) {
  std::string words;
  // Every seventh word is 15 letters long, so at width 3 (6 bytes) it can only be placed by
  // splitting.
  for (int i = 0; i < 200; ++i) words += i % 7 == 0 ? "extraordinarily " : "ab ";
  std::string marks;
  for (int i = 0; i < 40; ++i) marks += "line#r";
  for (TextWrap wrap : {TextWrap::kWords, TextWrap::kFullWidth}) {
    for (const std::string& text : {words, marks, std::string(300, 'x')}) {
      // Width 0 checks the smallest box, and width 500 checks a box wider than a line can hold.
      for (int width : {0, 3, 22, 500}) {
        const Lines lines = WrapLines(text.c_str(), width, wrap);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(int(lines.size()), kWrapMaxLines);
        // The byte limit for a line is twice the width, at least 2 so that width 0 still fits one
        // pair, and at most kWrapLineBytes - 1. For example, width 3 allows 6 bytes.
        const int limit = std::min(std::max(2 * width, 2), kWrapLineBytes - 1);
        for (const std::string& line : lines) EXPECT_LE(int(line.size()), limit) << line;
      }
    }
  }
  // A null text gives the same single empty line as an empty text.
  EXPECT_EQ(WrapLines(nullptr, 22, TextWrap::kWords), Lines{""});
}

TEST(TextWrapTest, TheKitLanguageChoosesTheRule) {
  // The pair is the language set on the kit and the rule that LanguageWrap must then return.
  for (auto [language, wrap] : {std::pair{kLanguageEnglish, TextWrap::kWords},
                                std::pair{kLanguageJapanese, TextWrap::kFullWidth}}) {
    SetLanguage(language);
    EXPECT_EQ(LanguageWrap(), wrap) << language;
  }
}

}  // namespace
