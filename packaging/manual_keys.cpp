// manual_keys <page template> <page>: copies the manual page and writes its
// table of controls in place of the template's line `.\" CONTROLS TABLE`,
// from the bindings the game starts with: the keyboard's of
// platform/common/key_bindings and the game pad's of
// platform/common/pad_bindings. So the page names the keys the game answers
// to, under the names the key binding screen shows.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/common/key_bindings.h"
#include "platform/common/pad_bindings.h"
#include "platform/kit.h"
#include "tools/common/cli_args.h"

namespace {

constexpr char kMarker[] = ".\\\" CONTROLS TABLE";
constexpr int kNoControl = -1;
constexpr int kFirstButtonControl = 4;

// A row of the table: what the player does, the pad control that does it
// (its pad bit is 1 << control), and the keys the game reads itself for it,
// whatever the bindings.
struct Action {
  const char* what;
  int control;
  const char* fixedKeys;
};

constexpr Action kActions[] = {
    {"move up", 3, ""},
    {"move down", 0, ""},
    {"move left", 1, ""},
    {"move right", 2, ""},
    {"shot, confirm", 4, ""},
    {"special attack, cancel", 5, ""},
    {"fast forward (replays)", 6, ""},
    {"spare button 4", 7, ""},
    {"spare button 5", 8, ""},
    {"screenshot (when on)", 9, ""},
    {"pause", 10, "ENTER"},
    {"spare button 8", 11, ""},
    {"end the current game", kNoControl, "SPACE"},
    {"window or full screen", kNoControl, "ALT+ENTER or F11"},
    {"quit the program", kNoControl, "ESC"},
};

// SDL's names of controller inputs, as the page writes them: the buttons of
// the Xbox pad, whose layout SDL's names follow.
struct PadWord {
  const char* sdl;
  const char* shown;
};
constexpr PadWord kPadWords[] = {
    {"a", "A"},          {"b", "B"},           {"x", "X"},           {"y", "Y"},
    {"back", "Back"},    {"guide", "Guide"},   {"start", "Start"},   {"leftstick", "LS"},
    {"rightstick", "RS"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};

std::string Either(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  return b.empty() ? a : a + " or " + b;
}

std::string PadWordOf(const std::string& sdl) {
  for (const PadWord& word : kPadWords) {
    if (sdl == word.sdl) return word.shown;
  }
  return sdl;
}

std::string KeyboardCell(const Action& action) {
  std::string cell;
  if (action.control != kNoControl) {
    for (int code : kDefaultKeyBindings[action.control]) {
      if (code != 0) cell = Either(cell, KeyName(code));
    }
  }
  return Either(cell, action.fixedKeys);
}

std::string PadCell(const Action& action) {
  if (action.control == kNoControl) return "-";
  if (action.control < kFirstButtonControl) return "d-pad or left stick";
  std::istringstream inputs(kDefaultPadBindings[action.control - kFirstButtonControl]);
  std::string cell;
  for (std::string input; inputs >> input;) cell = Either(cell, PadWordOf(input));
  return cell;
}

// A hyphen in roff is \- (a key name such as KP- holds one).
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

void WriteTable(std::ostream& out) {
  out << ".TS\nl l l.\nAction\tKeyboard\tGame pad\n_\n";
  for (const Action& action : kActions) {
    out << Roff(action.what) << '\t' << Roff(KeyboardCell(action)) << '\t' << Roff(PadCell(action))
        << '\n';
  }
  out << ".TE\n";
}

}  // namespace

int main(int argc, char** argv) {
  const cli::Arguments args(argc, argv, "manual_keys <page template> <page>");
  args.ExpectCount(2, 2);
  std::ifstream in(args[0]);
  if (!in) args.Fail(std::string("cannot read ") + args[0]);
  std::ostringstream page;
  bool written = false;
  for (std::string line; std::getline(in, line);) {
    if (line == kMarker) {
      WriteTable(page);
      written = true;
    } else {
      page << line << '\n';
    }
  }
  if (!written) {
    std::fprintf(stderr, "manual_keys: %s has no line %s\n", args[0], kMarker);
    return 1;
  }
  std::ofstream out(args[1], std::ios::binary);
  out << page.str();
  if (!out.flush()) {
    std::fprintf(stderr, "manual_keys: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}
