// Story scripts: reading a scene file into display lines and walking them
// page by page. Drawing and input live in the story player; this is the
// format alone, so it can be checked without a screen.
#pragma once

#include <cstdint>

constexpr int kStoryMaxLines = 256;
// A display line holds 22 full-width characters and one hanging one (46
// bytes), or one tag line of at most 63 bytes.
constexpr int kStoryLineBytes = 64;
constexpr int kStoryMaxTextLines = 256;
constexpr int kStorySourceLineBytes = 1020;
constexpr int kStoryWrapBytes = 44;
constexpr int kStoryMaxPictures = 128;
// Pictures reached by the pages never pass this (the last table entry is
// never shown).
constexpr int kStoryMaxReached = 127;
constexpr int kStoryPageLines = 5;
// English lines are wrapped by words to this width in pixels of the system
// font at the story's size: from the text's left edge (x 44) to as far from
// the window's inner right edge (x 614) as the text starts from its inner
// left edge (x 26).
constexpr int kStoryTextWidth = 552;

// How a script's text lines become display lines. Japanese scripts are read
// in full-width character pairs and wrapped every 22 characters; English
// scripts are read line by line and wrapped by words at kStoryTextWidth,
// measured with the kit's system font at its current size.
enum class StoryWrap { kFullWidth, kWords };

// One display line: a wrapped piece of text or a tag line, NUL-terminated.
using StoryLine = char[kStoryLineBytes];

struct StoryScript {
  int lineCount;
  StoryLine lines[kStoryMaxLines];
};

// Reads the open kit file from its current position. Stops at the line
// that holds "#e", after 256 text lines, when the list is full, at the 129th
// "#g" line, or at the end of the file. Never writes beyond the list.
void ReadStoryScript(int file, StoryScript& script, StoryWrap wrap = StoryWrap::kFullWidth);

enum class StoryLineKind { kText, kEnd, kPageBreak, kPicture, kClear, kColour, kSkipped };
StoryLineKind ClassifyStoryLine(const char* line);

// The fields of a "#g,name,x,y,mirror,extra;" line.
struct StoryPictureLine {
  char name[kStoryLineBytes];
  int x, y, mirror;
};
StoryPictureLine ParseStoryPictureLine(const char* line);

struct StoryColour {
  int red, green, blue;
};
// The six hexadecimal digits from the fourth character of a "#i" line; a
// digit that is missing or not hexadecimal counts as 0.
StoryColour ParseStoryColourLine(const char* line);

// Where the reader stands between pages.
struct StoryCursor {
  int pageStart = 0;
  int picturesReached = 0;  // G: "#g" lines met by the pages so far
  int firstVisible = 0;     // C: pictures before this were cleared
  StoryColour colour = {255, 255, 255};
};

struct StoryPage {
  int lineCount = 0;
  const char* lines[kStoryPageLines] = {};
  int next = 0;             // first display line after this page
  bool sceneEnds = false;   // "#e" (or the end of the list) was met
};

// Collects the next page from cursor.pageStart, applying the tags it walks
// over to the cursor.
StoryPage ScanStoryPage(const StoryScript& script, StoryCursor& cursor);
