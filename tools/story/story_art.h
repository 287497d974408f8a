// The pictures of the story scenes and of the ending: busts of the cast for
// the dialogue scenes, and the text strips the ending scrolls.
#pragma once
#include <string>
#include <vector>

namespace story {

// The busts the scripts can name with #g, as data/story/<name>.bmp.
std::vector<std::string> BustNames();
// Draws every bust into the story folder; false when one cannot be written.
bool DrawBusts(const std::string& storyDir);

// The ending's strips, read from their text source (see ending.txt).
struct EndingText {
  std::vector<std::string> story;       // 14 lines
  std::vector<std::string> song;        // 25 lines
  std::vector<std::string> staffLeft;   // 25 strips
  std::vector<std::string> staffRight;  // 24 strips
};
constexpr int kStoryStrips = 14, kSongStrips = 25, kStaffLeftStrips = 25, kStaffRightStrips = 24;
constexpr int kWideStrip = 512, kNarrowStrip = 256, kStripHeight = 32;

// Reads the ending text; on a fault returns false with "line: message".
bool ReadEndingText(const std::string& path, EndingText* out, std::string* error);
bool DrawEndingStrips(const EndingText& text, const std::string& storyDir);

}  // namespace story
