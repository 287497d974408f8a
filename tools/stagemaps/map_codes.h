// The placement codes a stage map may use are the game's own table
// (core/map_codes.h); the compiler adds what its checks ask of it.
#pragma once

#include "core/map_codes.h"

namespace maps {

// The code of the stage's boss (stage 1..6), or -1.
int BossCode(int stage);

}  // namespace maps
