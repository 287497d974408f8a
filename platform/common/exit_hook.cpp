/*
 * Keeps one exit hook. Setting a hook returns the previous one, and running the hook clears it
 * first.
 */
#include "platform/common/exit_hook.h"

#include "platform/kit.h"

namespace {
ExitHook exitHook = nullptr;
}  // namespace

ExitHook SetExitHook(ExitHook hook) {
  const ExitHook previous = exitHook;
  exitHook = hook;
  return previous;
}

void RunExitHook() {
  const ExitHook hook = exitHook;
  exitHook = nullptr;
  if (hook != nullptr) hook();
}
