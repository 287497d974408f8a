// The manual page as the build makes it: its table of controls names every
// binding the game starts with, each key in the one row of its control, and
// the keys the game reads itself; the page, the package and the window
// caption give one version.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/common/key_bindings.h"
#include "platform/common/pad_bindings.h"
#include "platform/kit.h"

namespace {

// Button n's default key sits at control index 4 + n of kDefaultKeyBindings, so button 1 (index 0)
// is control 4.
constexpr int kFirstButtonControl = 4;

// One three-cell line of the controls table; the raw line is kept only to show in failure
// messages.
struct Row {
  std::string line;
  std::vector<std::string> keys;  // the keyboard column's names
  std::vector<std::string> pad;   // the game pad column's names
};

// A file that cannot be opened reads as an empty string, so the tests then fail on an empty table
// or a missing caption.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Page() { return ReadText(PELLUNATO_MANUAL_PAGE); }

// A cell's names, joined by " or "; roff's \- read as -.
std::vector<std::string> Names(std::string cell) {
  // Each pass searches from the start again; this still ends, because the "-" put in contains no
  // backslash.
  for (size_t at; (at = cell.find("\\-")) != std::string::npos;) cell.replace(at, 2, "-");
  std::vector<std::string> names;
  // "A or B" gives {"A", "B"}, a cell without " or " gives one name, and an empty cell gives one
  // empty name. When no separator is left, at is npos and substr takes the rest.
  for (size_t from = 0;;) {
    const size_t at = cell.find(" or ", from);
    names.push_back(cell.substr(from, at - from));
    if (at == std::string::npos) return names;
    from = at + 4;
  }
}

// The rows of the tbl table in the CONTROLS section, below its heading line.
std::vector<Row> ControlRows(const std::string& page) {
  // If the heading is missing, find returns npos; the min turns that into an empty text rather
  // than an out_of_range throw.
  std::istringstream lines(page.substr(std::min(page.find(".SH CONTROLS"), page.size())));
  std::vector<Row> rows;
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == ".TS") inTable = true;
    if (line == ".TE") break;
    std::vector<std::string> cells;
    std::istringstream split(line);
    for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
    // Only lines from .TS on with exactly three tab cells count; this drops the .TS line, tbl's
    // format lines without tabs, and the "Action" heading row.
    if (!inTable || cells.size() != 3 || cells[0] == "Action") continue;
    rows.push_back({line, Names(cells[1]), Names(cells[2])});
  }
  return rows;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<const Row*> RowsWithKey(const std::vector<Row>& rows, const std::string& key) {
  std::vector<const Row*> found;
  for (const Row& row : rows) {
    if (Has(row.keys, key)) found.push_back(&row);
  }
  return found;
}

// How the page names the controller inputs of SDL the default bindings use.
std::string PadName(const std::string& sdl) {
  static const std::map<std::string, std::string> kShown = {
      {"a", "A"},      {"b", "B"},          {"x", "X"},           {"y", "Y"},
      {"back", "Back"}, {"start", "Start"},  {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
      {"lefttrigger", "LT"}, {"righttrigger", "RT"},
  };
  const auto found = kShown.find(sdl);
  // An input missing from the map gets a text the page never holds, so the comparison fails and
  // names that input.
  return found == kShown.end() ? "(" + sdl + ": no name expected)" : found->second;
}

TEST(ManualPage, NamesEveryDefaultKeyInTheOneRowOfItsControl) {
  const std::vector<Row> rows = ControlRows(Page());
  ASSERT_FALSE(rows.empty()) << "no table of controls in " << PELLUNATO_MANUAL_PAGE;
  for (int control = 0; control < kPadControls; ++control) {
    // The first default key finds the control's row; the other keys must be in that same row. A
    // code of 0 marks an empty slot.
    const std::string first = KeyName(kDefaultKeyBindings[control][0]);
    const std::vector<const Row*> found = RowsWithKey(rows, first);
    ASSERT_EQ(found.size(), 1u) << "rows naming " << first << " (control " << control << ")";
    for (int code : kDefaultKeyBindings[control]) {
      if (code == 0) continue;
      EXPECT_TRUE(Has(found[0]->keys, KeyName(code))) << found[0]->line;
    }
  }
}

TEST(ManualPage, NamesNoKeyTwice) {
  const std::vector<Row> rows = ControlRows(Page());
  for (const Row& row : rows) {
    // This counts rows, so a key written twice within one row still counts once.
    for (const std::string& key : row.keys) EXPECT_EQ(RowsWithKey(rows, key).size(), 1u) << key;
  }
}

TEST(ManualPage, NamesTheKeysTheGameReadsItself) {
  const std::vector<Row> rows = ControlRows(Page());
  for (const char* key : {"ENTER", "SPACE", "ESC", "ALT+ENTER", "F11"}) {
    EXPECT_EQ(RowsWithKey(rows, key).size(), 1u) << key;
  }
}

TEST(ManualPage, NamesThePadInputsOfEachButton) {
  const std::vector<Row> rows = ControlRows(Page());
  for (int button = 0; button < kPadButtonControls; ++button) {
    const int control = kFirstButtonControl + button;
    const std::vector<const Row*> found = RowsWithKey(rows, KeyName(kDefaultKeyBindings[control][0]));
    ASSERT_EQ(found.size(), 1u) << "button " << button + 1;
    // The SDL names are separated by spaces. The page must list them in the same order, because
    // whole vectors are compared.
    std::istringstream inputs(kDefaultPadBindings[button]);
    std::vector<std::string> bound;
    for (std::string input; inputs >> input;) bound.push_back(PadName(input));
    EXPECT_EQ(found[0]->pad, bound) << found[0]->line;
  }
}

std::string CaptionOf(const std::string& texts) {
  std::istringstream lines(ReadText(texts));
  for (std::string line; std::getline(lines, line);) {
    // A prefix test. The whole line is returned, and the caller checks only its end.
    if (line.rfind("window_caption = ", 0) == 0) return line;
  }
  return "";
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first so that text.size() - end.size() cannot wrap around.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(Version, TheCaptionsAndTheManualPageShowTheProjectVersion) {
  for (const char* texts : {"/assets/text/ja.txt", "/assets/text/en.txt"}) {
    EXPECT_TRUE(EndsWith(CaptionOf(PELLUNATO_SOURCE_DIR + std::string(texts)), " ver " PELLUNATO_VERSION))
        << texts;
  }
  // The version must appear inside double quotes, after the program name.
  EXPECT_NE(Page().find("\"pellunato " PELLUNATO_VERSION "\""), std::string::npos);
}

}  // namespace
