// For the backends' KitExit: the hook the game set with SetExitHook.
#pragma once

// Runs the hook, if any, and forgets it, so that an exit from inside the
// hook does not run it again.
void RunExitHook();
