// The game's way to write a file under save\: whole or not at all (the kit's
// atomic write), and a failure the player is told about.
#pragma once

#include <cstddef>

// Replaces the file at `gamePath`. On failure the old file stays, the reason
// is on stderr, and the first failure of the run shows a short notice.
// Returns 0, or -1 on failure.
int SaveGameFile(const char* gamePath, const void* data, size_t size);

// Whether the next failure shows the notice. The end of the process turns it
// off (nothing can be shown any more); tests turn it on again.
void SetSaveNoticeDue(bool due);
