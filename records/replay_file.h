// The ReplayFile: a 52-byte header (name, score, character, mode, the two
// play settings, the date of saving) and the whole input record.
#pragma once

#include <cstdint>
#include <string>

#include "stage/world_state.h"

constexpr int kReplaySlots = 8;

struct ReplayHeader {
  char name[16];
  int32_t score;
  int32_t character;
  int32_t stageSelect;
  int32_t invulnSetting;
  int32_t shotPowerSetting;
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t reserved;
};
static_assert(sizeof(ReplayHeader) == 52);
constexpr int kReplayFileBytes = int(sizeof(ReplayHeader)) + kReplayInputBytes;

// The game path of slot 1..8: save\replay_01.dat ... save\replay_08.dat.
std::string ReplaySlotPath(int slot);

// Reads a replay file at a host path; `record` (kReplayInputBytes) may be
// null. kAbsent when there is no file; kDamaged when it is no regular file,
// is not exactly a replay's size, or its header names a run the game cannot
// start (character, mode or settings out of range). Unless kLoaded nothing
// is written to the outputs.
enum class ReplayRead { kLoaded, kAbsent, kDamaged };
ReplayRead ReadReplayFile(const std::string& hostPath, ReplayHeader* header, uint8_t* record);
// The same checks for a file's bytes already in memory; 0, or -1 when they
// are not exactly a replay's size or name a run the game cannot start.
int DecodeReplayFile(const uint8_t* bytes, size_t size, ReplayHeader* header, uint8_t* record);
// Replaces the file at a game path with header and record, whole or not at
// all; -1 when it could not be written (the old file stays).
int WriteReplayFile(const char* gamePath, const ReplayHeader& header, const uint8_t* record);
// Puts the header's score, character, mode and play settings into
// CurrentGame, where a replay's playback starts from them.
void ApplyReplayHeader(const ReplayHeader& header);
