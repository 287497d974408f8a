// The ending's text strips: white letters with a soft dark edge on a clear
// ground, one line a strip, centred, so they read over any backdrop.
#include <fstream>

#include "canvas.h"
#include "story_art.h"

namespace story {
namespace {

// Links a heading in the source to the EndingText member it fills, through a pointer to member,
// and to the exact number of lines it needs.
struct Section {
  const char* heading;
  std::vector<std::string> EndingText::*lines;
  size_t count;
};

// A heading line must equal one of these strings exactly, with no spaces around it. Each count
// equals the number of strips in that picture.
const Section kSections[] = {
    {"[story]", &EndingText::story, kStoryStrips},
    {"[song]", &EndingText::song, kSongStrips},
    {"[staff left]", &EndingText::staffLeft, kStaffLeftStrips},
    {"[staff right]", &EndingText::staffRight, kStaffRightStrips},
};

art::TextStyle StripStyle(double size) {
  art::TextStyle s;
  s.size = size;
  s.fill = art::Hex(0xFFFFFF);
  s.outline = art::Hex(0x101028, 0.85);
  s.outlineWidth = 3;
  s.shadow = art::Hex(0x000000, 0.35);
  s.shadowOffset = 2;
  s.align = art::Align::kCentre;
  return s;
}

// One column of strips; a line "-" leaves its strip empty. A line too wide
// for its strip is squeezed rather than cut.
void DrawColumn(cairo_t* cr, const std::vector<std::string>& lines, double left, double width,
                double size) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "-") continue;
    art::TextStyle s = StripStyle(size);
    const double natural = art::TextWidth(cr, lines[i], s);
    const double room = width - 12;
    if (natural > room) s.scaleX = room / natural;
    // This centres a text box 1.2 times the font size in the 32 px strip. For size 21 the box is
    // 25.2 px high, so top = i * 32 + 3.4.
    const double top = i * kStripHeight + (kStripHeight - size * 1.2) / 2;
    art::DrawText(cr, lines[i], left + width / 2, top, s);
  }
}

// The picture is always kWideStrip wide, with rows strips in height. Each column pairs its lines
// with its left edge, and all columns share one width and size.
bool SaveStrips(const std::string& path, int rows,
                const std::vector<std::pair<const std::vector<std::string>*, int>>& columns,
                int columnWidth, double size) {
  art::Canvas canvas(kWideStrip, rows * kStripHeight);
  for (const auto& [lines, left] : columns) DrawColumn(canvas.cr(), *lines, left, columnWidth, size);
  return canvas.SaveBmp32(path);
}

}  // namespace

bool ReadEndingText(const std::string& path, EndingText* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = " cannot be read";
    return false;
  }
  *out = EndingText{};
  const Section* section = nullptr;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files with CRLF endings would otherwise keep the CR in each line and fail to match the
    // headings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A blank line is skipped, so an empty strip has to be written as "-".
    if (line.empty() || line.rfind("//", 0) == 0) continue;
    // Any line starting with '[' is a heading, so a text line cannot begin with one.
    if (line[0] == '[') {
      section = nullptr;
      for (const Section& s : kSections) {
        if (line == s.heading) section = &s;
      }
      if (section == nullptr) {
        *error = std::to_string(number) + ": unknown section " + line;
        return false;
      }
      continue;
    }
    if (section == nullptr) {
      *error = std::to_string(number) + ": text before the first section";
      return false;
    }
    std::vector<std::string>& lines = out->*(section->lines);
    // Checking before the push reports the first extra line by its number.
    if (lines.size() == section->count) {
      *error = std::to_string(number) + ": " + section->heading + " has room for " +
               std::to_string(section->count) + " lines";
      return false;
    }
    lines.push_back(line);
  }
  // This runs after the whole file is read, so a missing section fails here with a count of 0.
  // These errors start with a space, not a line number.
  for (const Section& s : kSections) {
    if ((out->*(s.lines)).size() != s.count) {
      *error = " " + std::string(s.heading) + " needs " + std::to_string(s.count) + " lines";
      return false;
    }
  }
  return true;
}

// The staff picture has 25 rows, one per left strip. Its right column starts at x = 256 and has 24
// lines, so the last row's right half stays empty. Putting && ok last means every picture is still
// saved after an earlier one fails.
bool DrawEndingStrips(const EndingText& text, const std::string& storyDir) {
  constexpr double kLineSize = 21, kStaffSize = 19;
  bool ok = SaveStrips(storyDir + "/end_story.bmp", kStoryStrips, {{&text.story, 0}}, kWideStrip,
                       kLineSize);
  ok = SaveStrips(storyDir + "/end_song.bmp", kSongStrips, {{&text.song, 0}}, kWideStrip,
                  kLineSize) && ok;
  ok = SaveStrips(storyDir + "/end_staff.bmp", kStaffLeftStrips,
                  {{&text.staffLeft, 0}, {&text.staffRight, kNarrowStrip}}, kNarrowStrip,
                  kStaffSize) && ok;
  return ok;
}

}  // namespace story
