// Bringing a replays table from before runs were told apart up to date: each
// row gets the play settings of its slot file, oldest first, unless an older
// row holds the same run (then it stays a copy, see store_schema.h).
#pragma once

#include <cstdint>
#include <string>

struct UnsettledReplay {
  int64_t id = 0;
  int table = 0;
  int character = 0;
  int frames = 0;
  int32_t score = 0;
  std::string hash;
};
