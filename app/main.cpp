/*
 * Dispatches the command-line action: a game, a watched replay, or a printed answer whose return
 * value becomes the process's exit code.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  const CommandLineAction action = ReadCommandLine(argc, argv);
  if (action == CommandLineAction::kPlay) return RunGame();
  if (action == CommandLineAction::kWatch) return WatchReplay(WatchedReplayFile(argv));
  return AnswerCommandLine(action, stdout, stderr);
}
