// The command line. The game itself takes no options (everything lives in
// the configuration); --help and --version answer and leave, --watch plays
// one replay file, and anything else is refused with the usage line.
#pragma once

#include <cstdio>

enum class CommandLineAction { kPlay, kWatch, kHelp, kVersion, kRefuse };

CommandLineAction ReadCommandLine(int argc, const char* const* argv);

// The replay file of kWatch: the word after --watch.
const char* WatchedReplayFile(const char* const* argv);

// Prints what the action asks for (the help, the version, or the usage line
// on `errors`) and returns the exit code: 0, or 2 for a refused command line.
// Not for kPlay or kWatch.
int AnswerCommandLine(CommandLineAction action, std::FILE* out, std::FILE* errors);

// The exit code of a command line the game refuses.
constexpr int kExitBadArguments = 2;
