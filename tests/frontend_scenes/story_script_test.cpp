// Reading story scripts into display lines and walking them page by page.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frontend/story_script.h"
#include "platform/kit.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

// Reads scripts written under data\story through ReadStoryScript into a StoryScript held between
// guard bytes, and walks ready-made scripts page by page with ScanStoryPage. The reading tests
// cover wrapping of full-width text at 22 characters, with a hanging 23rd, and English wrapped by
// words at the window's width in the current font size. They also cover cutting long source lines
// into 1020-byte pieces, the tag parsers, and the caps on display lines and pictures. The page
// tests check how a StoryCursor carries the page start, the visible pictures and the text colour
// from one scan to the next.
const std::string kA = "\x82\xA0";       // あ
const std::string kI = "\x82\xA2";       // い
const std::string kMaru = "\x81\x42";    // 。
const std::string kBang = "\x81\x49";    // ！
const std::string kDots = "\x81\x63";    // …
const std::string kOpen = "\x81\x75";    // 「
const std::string kComma = "\x81\x41";   // 、
const std::string kClose = "\x81\x76";   // 」

// The script with guard bytes on both sides: reading must never touch them.
struct GuardedScript {
  // 64 guard bytes on each side of the script. ExpectGuardsIntact checks that none of them
  // changed, so any write outside the StoryScript shows up.
  char before[64];
  StoryScript script;
  char after[64];
};

class StoryScriptTest : public SceneTest {
 protected:
  // Writes the lines as a script and reads it back through the kit.
  const StoryScript& Read(const std::vector<std::string>& lines, bool finalNewline = true,
                          StoryWrap wrap = StoryWrap::kFullWidth) {
    WriteScript("test.txt", lines, finalNewline);
    return ReadWritten(wrap);
  }

  const StoryScript& ReadWritten(StoryWrap wrap) {
    // Each read makes a new GuardedScript, so a reference returned by an earlier Read or
    // ReadWritten is left dangling by the next one.
    guarded_ = std::make_unique<GuardedScript>();
    // The script itself is filled with 0x5A as well, so ReadStoryScript must set lineCount and
    // terminate every line it writes.
    std::memset(guarded_.get(), 0x5A, sizeof(GuardedScript));
    const int file = OpenDataFile("data\\story\\test.txt");
    // EXPECT rather than ASSERT, so a failed open is reported and the read still runs.
    EXPECT_GE(file, 0);
    ReadStoryScript(file, guarded_->script, wrap);
    CloseDataFile(file);
    return guarded_->script;
  }

  // English: read at the story's font size, where the headless kit's
  // 12-pixel letters give 46 to the line, as the system font does.
  const StoryScript& ReadWords(const std::vector<std::string>& lines, bool finalNewline = true) {
    // The font size stays set for later reads in the same test, which is how ReadWritten measures
    // at 16 pixels further down.
    SetFontSize(24);
    return Read(lines, finalNewline, StoryWrap::kWords);
  }

  void ExpectGuardsIntact() const {
    for (int i = 0; i < 64; ++i) {
      ASSERT_EQ(guarded_->before[i], 0x5A);
      ASSERT_EQ(guarded_->after[i], 0x5A);
    }
    // Each line must end inside its buffer: strlen below kStoryLineBytes.
    EXPECT_GE(guarded_->script.lineCount, 0);
    EXPECT_LE(guarded_->script.lineCount, kStoryMaxLines);
    for (int i = 0; i < guarded_->script.lineCount; ++i) {
      EXPECT_LT(std::strlen(guarded_->script.lines[i]), size_t(kStoryLineBytes));
    }
  }

  std::unique_ptr<GuardedScript> guarded_;
};

// 22 characters fill a display line, and a 23rd stays on it only when it hangs. Two lines (text
// and #e) mean it stayed; three mean it moved to its own line.
TEST_F(StoryScriptTest, OnlyTheSetOfHangingCharactersMayStandTwentyThird) {
  struct Case {
    std::string last;
    bool hangs;
  };
  const Case cases[] = {{kMaru, true},  {kBang, true},  {kDots, true}, {kOpen, true},
                        {kClose, true}, {kComma, true}, {kI, false}};
  for (const Case& c : cases) {
    const StoryScript& s = Read({Repeat(kA, 22) + c.last, "#e"});
    if (c.hangs) {
      ASSERT_EQ(s.lineCount, 2);
      EXPECT_EQ(std::string(s.lines[0]), Repeat(kA, 22) + c.last);
    } else {
      ASSERT_EQ(s.lineCount, 3);
      EXPECT_EQ(std::string(s.lines[0]), Repeat(kA, 22));
      EXPECT_EQ(std::string(s.lines[1]), c.last);
    }
    EXPECT_EQ(std::string(s.lines[s.lineCount - 1]), "#e");
  }
}

TEST_F(StoryScriptTest, AHangingCharacterEndsItsDisplayLine) {
  // The 24th character starts the next line even when it hangs as well.
  const StoryScript& s = Read({Repeat(kA, 22) + kMaru + kMaru + Repeat(kI, 23), "#e"});
  ASSERT_EQ(s.lineCount, 4);
  EXPECT_EQ(std::string(s.lines[0]), Repeat(kA, 22) + kMaru);
  EXPECT_EQ(std::string(s.lines[1]), kMaru + Repeat(kI, 21));
  EXPECT_EQ(std::string(s.lines[2]), Repeat(kI, 2));
}

TEST_F(StoryScriptTest, TagsTakeTheRestOfTheirLineAndEmptyLinesStay) {
  // The #g line keeps its trailing text whole, the empty line stays and counts as text, and い
  // after #e is never read.
  const StoryScript& s = Read({"#g,neri,200,240,1,0;after", kA, "", "#i,FF8800", "#w", "#e", kI});
  ASSERT_EQ(s.lineCount, 6) << "reading stops at #e";
  EXPECT_EQ(std::string(s.lines[0]), "#g,neri,200,240,1,0;after");
  EXPECT_EQ(std::string(s.lines[1]), kA);
  EXPECT_EQ(std::string(s.lines[2]), "");
  EXPECT_EQ(std::string(s.lines[3]), "#i,FF8800");
  EXPECT_EQ(ClassifyStoryLine(s.lines[2]), StoryLineKind::kText);
}

TEST_F(StoryScriptTest, PictureAndColourLinesParseLikeAtoiAndHexadecimal) {
  // Numbers read like atoi: "300x" gives 300, and a missing field gives 0. The fifth field, "9",
  // is not the mirror, which comes from the fourth.
  const StoryPictureLine p = ParseStoryPictureLine("#g,ivra_smile,-40,300x,1,9;,99");
  EXPECT_STREQ(p.name, "ivra_smile");
  EXPECT_EQ(p.x, -40);
  EXPECT_EQ(p.y, 300);
  EXPECT_EQ(p.mirror, 1);
  const StoryPictureLine shortLine = ParseStoryPictureLine("#g,alone;");
  EXPECT_STREQ(shortLine.name, "alone");
  EXPECT_EQ(shortLine.x, 0);
  EXPECT_EQ(shortLine.mirror, 0);

  // Hex pairs read in either case. "FF" alone sets only red and leaves green and blue at 0.
  const StoryColour c = ParseStoryColourLine("#i,12aBfF");
  EXPECT_EQ(c.red, 0x12);
  EXPECT_EQ(c.green, 0xAB);
  EXPECT_EQ(c.blue, 0xFF);
  const StoryColour cut = ParseStoryColourLine("#i,FF");
  EXPECT_EQ(cut.red, 0xFF);
  EXPECT_EQ(cut.green, 0);
}

TEST_F(StoryScriptTest, ALongSourceLineIsCutEvery1020Bytes) {
  // 600 characters: a first piece of 510 (23 full lines and 4 characters),
  // then 90 (4 full lines and 2 characters). Unsplit it would wrap to 28.
  const StoryScript& s = Read({Repeat(kA, 600), "#e"});
  ASSERT_EQ(s.lineCount, 29 + 1);
  // Index 23 holds the 4-character tail of the first piece, and the second piece starts on a fresh
  // line at 24.
  EXPECT_EQ(std::string(s.lines[23]), Repeat(kA, 4));
  EXPECT_EQ(std::string(s.lines[24]), Repeat(kA, 22));
  EXPECT_EQ(std::string(s.lines[28]), Repeat(kA, 2));

  // A line of exactly 1020 bytes leaves no empty piece behind.
  const StoryScript& exact = Read({Repeat(kA, 510), "#e"});
  // 510 characters make 1020 bytes: 23 full lines and 4 characters, 24 lines in all, with no empty
  // piece after them.
  EXPECT_EQ(exact.lineCount, 24 + 1);
}

TEST_F(StoryScriptTest, MalformedScriptsAreReadUpToTheLimitsOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int expectedLines;
  };
  // 297 one-character lines, more than the display-line cap; the reader must stop at
  // kStoryMaxLines.
  std::vector<std::string> manyLines(257 + 40, kA);
  // 30 characters wrap to 22 + 8, so 200 source lines would need 400 display lines.
  std::vector<std::string> wrappedLines(200, Repeat(kA, 30));  // two display lines each
  // With the picture cap reached, reading ends there, so the line count equals kStoryMaxPictures.
  std::vector<std::string> manyPictures(129, "#g,p,1,2,0,0;");
  manyPictures.push_back("#e");
  // A tag longer than a line buffer: it is cut to kStoryLineBytes - 1 bytes and the rest of the
  // source line is skipped.
  const std::string longTag = "#g,abcdefghij" + std::string(200, 'x') + ",1,2,0,0;";
  const Case cases[] = {
      {"257 display lines and more", manyLines, kStoryMaxLines},
      {"display lines from wrapping", wrappedLines, kStoryMaxLines},
      {"129 picture lines", manyPictures, kStoryMaxPictures},
      {"a picture line of 220 bytes", {longTag, kA, "#e"}, 3},
      {"no #e", {kA, "#w", kI}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // These scripts are written without a final line end, so the last line ends at end of file.
    const StoryScript& s = Read(c.lines, false);
    EXPECT_EQ(s.lineCount, c.expectedLines);
    ExpectGuardsIntact();
  }
  const StoryScript& s = Read({longTag, kA, "#e"});
  EXPECT_EQ(std::string(s.lines[0]), longTag.substr(0, kStoryLineBytes - 1));
  EXPECT_EQ(std::string(s.lines[1]), kA) << "the rest of the long line is skipped";
}

TEST_F(StoryScriptTest, AnOddByteAtTheEndIsNoCharacter) {
  WriteScript("odd.txt", {});
  // The file is overwritten with two characters and one lone lead byte; the lone byte must be
  // dropped.
  folder.Write("data/story/odd.txt", kA + kI + "\x82");
  // A default StoryScript and the default wrap, read straight through the kit without guards.
  StoryScript s;
  const int file = OpenDataFile("data\\story\\odd.txt");
  ReadStoryScript(file, s);
  CloseDataFile(file);
  ASSERT_EQ(s.lineCount, 1);
  EXPECT_EQ(std::string(s.lines[0]), kA + kI);
}

// English ----------------------------------------------------------------------

std::vector<std::string> LinesOf(const StoryScript& s) {
  return std::vector<std::string>(s.lines, s.lines + s.lineCount);
}

std::string Letters(char c, int n) { return std::string(size_t(n), c); }

TEST_F(StoryScriptTest, EnglishIsWrappedByWordsAtTheWindowsWidth) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // 40 letters, a space and 5 letters make 46 bytes, exactly the 46 letters that fit at 24 pixels.
  const std::string full = Letters('a', 40) + " bbbbb";  // 46 letters: exactly the width
  const Case cases[] = {
      {"a line of exactly the width", full, {full}},
      {"one letter more breaks at the last space", full + "c", {Letters('a', 40), "bbbbbc"}},
      {"a space at the width is dropped", full + " next", {full, "next"}},
      {"runs of spaces at a break are dropped", Letters('a', 44) + "    z", {Letters('a', 44), "z"}},
      {"a word wider than a line is broken between letters", Letters('w', 60),
       {Letters('w', 46), Letters('w', 14)}},
      {"short words stay together", "Hello, Neri!  Two  spaces", {"Hello, Neri!  Two  spaces"}},
      {"leading spaces are the writer's", "  indented", {"  indented"}},
      {"an empty line keeps its place", "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> expected = c.lines;
    expected.push_back("#e");
    // "#e" is appended to both the script and the expected lines, so each case is a single text
    // line followed by the end tag.
    EXPECT_EQ(LinesOf(ReadWords({c.text, "#e"})), expected);
  }
}

TEST_F(StoryScriptTest, EnglishLinesAreMeasuredAtTheCurrentFontSize) {
  // 64 x, a space and y make 66 bytes. At 24 pixels the x run is wider than a line and is broken
  // after 46 letters; at 16 pixels the 63-byte buffer breaks it instead.
  const std::string words = Letters('x', 64) + " y";
  // At 24 pixels 46 letters fit the width.
  EXPECT_EQ(LinesOf(ReadWords({words, "#e"})),
            (std::vector<std::string>{Letters('x', 46), Letters('x', 18) + " y", "#e"}));
  // At 16 pixels all 66 would, but a display line holds 63 bytes.
  SetFontSize(16);
  EXPECT_EQ(LinesOf(ReadWritten(StoryWrap::kWords)),
            (std::vector<std::string>{Letters('x', 63), "x y", "#e"}));
}

TEST_F(StoryScriptTest, EnglishTagsLineEndsAndLimitsFollowTheScriptRules) {
  // LF or CR LF, a tag only at the start of a line, reading stops at #e.
  folder.Write("data/story/test.txt",
               "#g,neri,320,156,0,0;\r\n#i,FFC0E0\nNeri: \"Hi!\"\r\n\r\n#w\r\n#e\r\nnever read\r\n");
  EXPECT_EQ(LinesOf(ReadWritten(StoryWrap::kWords)),
            (std::vector<std::string>{"#g,neri,320,156,0,0;", "#i,FFC0E0", "Neri: \"Hi!\"", "",
                                      "#w", "#e"}));
  // A long line is cut into pieces of 1020 bytes, each wrapped on its own;
  // one of exactly 1020 bytes leaves no empty piece behind.
  std::string sentence;
  while (sentence.size() < 1020) sentence += "word ";
  // "word " repeated and cut to 1020 bytes gives one full piece, which wraps to 23 display lines.
  sentence.resize(1020);
  EXPECT_EQ(ReadWords({sentence, "#e"}).lineCount, 23 + 1);
  const StoryScript& longer = ReadWords({sentence + "tail", "#e"});
  // The 4 bytes past 1020 form a second piece, wrapped on its own line just before #e.
  EXPECT_EQ(std::string(longer.lines[longer.lineCount - 2]), "tail");
  // A final line without its line end is still read.
  EXPECT_EQ(LinesOf(ReadWords({"last", "#w"}, false)), (std::vector<std::string>{"last", "#w"}));
}

TEST_F(StoryScriptTest, EnglishReadingOfAJapaneseScriptNeverSplitsACharacter) {
  // The English edition of a scene may be missing: its Japanese script is
  // then read by the English rules, 23 full-width characters to the line.
  const StoryScript& s = ReadWords({Repeat(kA, 30), "#e"});
  // English wrapping has no hanging rule: 23 two-byte characters fill the 46-byte width, and the
  // remaining 7 follow.
  EXPECT_EQ(LinesOf(s), (std::vector<std::string>{Repeat(kA, 23), Repeat(kA, 7), "#e"}));
}

TEST_F(StoryScriptTest, MalformedEnglishScriptsAreReadUpToTheLimitsOnly) {
  const std::string longTag = "#g,abcdefghij" + std::string(200, 'x') + ",1,2,0,0;";
  std::vector<std::string> manyPictures(129, "#g,p,1,2,0,0;");
  const std::vector<std::string> longWords(150, Letters('z', 50) + " " + Letters('q', 50));
  // Four scripts: many short lines, lines that each wrap to several display lines, too many
  // pictures, and a long tag followed by 3000 spaces.
  for (const auto& lines : {std::vector<std::string>(300, "line"), longWords, manyPictures,
                            std::vector<std::string>{longTag, std::string(3000, ' '), "#e"}}) {
    ReadWords(lines, false);
    ExpectGuardsIntact();
  }
  EXPECT_EQ(ReadWords(longWords, false).lineCount, kStoryMaxLines);
  // Plain short lines stop at kStoryMaxTextLines, while wrapped lines are capped at
  // kStoryMaxLines.
  EXPECT_EQ(ReadWords(std::vector<std::string>(300, "line"), false).lineCount, kStoryMaxTextLines);
  EXPECT_EQ(ReadWords(manyPictures, false).lineCount, kStoryMaxPictures);
  const StoryScript& s = ReadWords({longTag, "#e"});
  EXPECT_EQ(std::string(s.lines[0]), longTag.substr(0, kStoryLineBytes - 1));
}

// Page walking -----------------------------------------------------------------

StoryScript ScriptOf(const std::vector<std::string>& lines) {
  // Zero-initialised, then each line is copied as given with no wrapping or limits, so callers
  // pass short lines that fit.
  StoryScript s{};
  for (const std::string& line : lines) std::strcpy(s.lines[s.lineCount++], line.c_str());
  return s;
}

std::vector<std::string> PageTexts(const StoryPage& page) {
  return std::vector<std::string>(page.lines, page.lines + page.lineCount);
}

TEST(StoryPageTest, PagesStopAtFiveLinesAtBreaksAndAtTheEnd) {
  // Page 1 ends after five lines, before "6". Page 2 holds "6" and ends at #w. The third scan
  // reaches #e and ends the scene without showing "7".
  const StoryScript s = ScriptOf({"1", "2", "3", "4", "5", "6", "#w", "7", "#x skipped", "#e", "never"});
  StoryCursor cursor;
  StoryPage page = ScanStoryPage(s, cursor);
  EXPECT_EQ(PageTexts(page), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_FALSE(page.sceneEnds);
  // The caller moves pageStart to page.next between scans; the cursor does not move on its own.
  cursor.pageStart = page.next;
  page = ScanStoryPage(s, cursor);
  EXPECT_EQ(PageTexts(page), std::vector<std::string>{"6"});
  cursor.pageStart = page.next;
  page = ScanStoryPage(s, cursor);
  EXPECT_TRUE(page.sceneEnds) << "text after the last #w is never shown";
}

TEST(StoryPageTest, ClearHidesOnlyThePicturesBeforeIt) {
  const StoryScript s = ScriptOf({"#g,a,0,0,0,0;", "#g,b,0,0,0,0;", "#c", "#g,c,0,0,0,0;",
                                  "#i,00FF80", "text", "#w", "#g,d,0,0,0,0;", "more", "#e"});
  StoryCursor cursor;
  StoryPage page = ScanStoryPage(s, cursor);
  // #c hides a and b, so the first visible picture is c at index 2. Three picture lines have been
  // reached so far.
  EXPECT_EQ(cursor.firstVisible, 2);
  EXPECT_EQ(cursor.picturesReached, 3);
  EXPECT_EQ(cursor.colour.green, 0xFF);
  EXPECT_EQ(cursor.colour.blue, 0x80);
  cursor.pageStart = page.next;
  page = ScanStoryPage(s, cursor);
  // The second page reaches d, the fourth picture, and the #c from the first page still holds.
  EXPECT_EQ(cursor.picturesReached, 4);
  EXPECT_EQ(cursor.firstVisible, 2);
  EXPECT_EQ(cursor.colour.red, 0) << "the colour holds across pages";
}

TEST(StoryPageTest, PicturesReachedStopAt127) {
  // 128 picture lines, one more than the cap on pictures reached, which picturesReached must not
  // pass.
  std::vector<std::string> lines(128, "#g,p,0,0,0,0;");
  lines.push_back("x");
  lines.push_back("#e");
  const StoryScript s = ScriptOf(lines);
  StoryCursor cursor;
  ScanStoryPage(s, cursor);
  EXPECT_EQ(cursor.picturesReached, kStoryMaxReached);
}

}  // namespace
