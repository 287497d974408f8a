// The replay file: a 52-byte header (name, score, character, mode, the two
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
// null. Returns 0, or -1 when the file cannot be opened, is not exactly a
// replay's size, or its header names a run the game cannot start (character,
// mode or settings out of range). On -1 nothing is written to the outputs.
int ReadReplayFile(const std::string& hostPath, ReplayHeader* header, uint8_t* record);
// The same for a file's bytes already in memory (`size` must be exactly a
// replay's size).
int DecodeReplayFile(const uint8_t* bytes, size_t size, ReplayHeader* header, uint8_t* record);
// Writes header and record whole; -1 when the file cannot be opened.
int WriteReplayFile(const std::string& hostPath, const ReplayHeader& header, const uint8_t* record);
// Puts the header's score, character, mode and play settings into
// CurrentGame, where a replay's playback starts from them.
void ApplyReplayHeader(const ReplayHeader& header);
