/*
 * Sorts the command line into one action and prints the answer for the actions that need no game.
 * ReadCommandLine decides the action. main starts a game for kPlay and a replay for kWatch, and
 * hands every other action to AnswerCommandLine. WatchedReplayFile may be called only after
 * ReadCommandLine returned kWatch, because only that result guarantees that argv[2] exists.
 */
#include "app/command_line.h"

#include <cstring>

namespace {

constexpr const char* kUsage = "Usage: pellunato [--help | --version | --watch <replay file>]\n";

constexpr const char* kHelp =
    "A vertically scrolling shoot-'em-up. Started without options, it asks\n"
    "whether to run full screen and plays; all settings live in its\n"
    "configuration menu.\n"
    "\n"
    "  --help                 show this help and leave\n"
    "  --version              show the version and leave\n"
    "  --watch <replay file>  play a saved replay in a window, print its\n"
    "                         outcome as replay_verify does, and leave\n"
    "\n"
    "Controls, files and exit codes: man 6 pellunato\n";

}  // namespace

CommandLineAction ReadCommandLine(int argc, const char* const* argv) {
  // With no arguments at all, argc is 1, or 0 when even the program name is missing, and the game
  // is played.
  if (argc <= 1) return CommandLineAction::kPlay;
  // --watch needs exactly one non-empty word after it. A bare "--watch" reaches the single-word
  // checks below and is refused, and so is "--watch ''".
  if (argc == 3 && std::strcmp(argv[1], "--watch") == 0 && argv[2][0] != 0) {
    return CommandLineAction::kWatch;
  }
  // Three or more words that are not a valid --watch are refused, so "--help extra" gets the usage
  // line and not the help.
  if (argc > 2) return CommandLineAction::kRefuse;
  if (std::strcmp(argv[1], "--help") == 0) return CommandLineAction::kHelp;
  if (std::strcmp(argv[1], "--version") == 0) return CommandLineAction::kVersion;
  return CommandLineAction::kRefuse;
}

const char* WatchedReplayFile(const char* const* argv) { return argv[2]; }

int AnswerCommandLine(CommandLineAction action, std::FILE* out, std::FILE* errors) {
  switch (action) {
    case CommandLineAction::kHelp:
      std::fputs(kUsage, out);
      std::fputs(kHelp, out);
      return 0;
    case CommandLineAction::kVersion:
      std::fputs("pellunato " PELLUNATO_VERSION "\n", out);
      return 0;
    case CommandLineAction::kPlay:
    case CommandLineAction::kWatch:
    case CommandLineAction::kRefuse:
      break;
  }
  // kRefuse ends here, and so do kPlay and kWatch if they are passed in: the usage line goes to
  // errors and the exit code is 2.
  std::fputs(kUsage, errors);
  return kExitBadArguments;
}
