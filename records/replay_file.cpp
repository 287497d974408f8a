#include "records/replay_file.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/config.h"
#include "core/game_constants.h"

static_assert(std::endian::native == std::endian::little,
              "the replay header is written as it lies in memory");

namespace {

bool InRange(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

bool PlayableHeader(const ReplayHeader& h) {
  return InRange(h.character, 0, kCharacterCount - 1) && InRange(h.stageSelect, 0, kModeCount - 1) &&
         InRange(h.invulnSetting, 0, kMaxPlaySetting) &&
         InRange(h.shotPowerSetting, 0, kMaxPlaySetting);
}

}  // namespace

std::string ReplaySlotPath(int slot) {
  char path[32];
  std::snprintf(path, sizeof path, "save\\replay_%02d.dat", slot);
  return path;
}

int ReadReplayFile(const std::string& hostPath, ReplayHeader* header, uint8_t* record) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return -1;
  in.seekg(0, std::ios::end);
  if (in.tellg() != std::streamoff(kReplayFileBytes)) return -1;
  in.seekg(0, std::ios::beg);
  ReplayHeader read{};
  if (!in.read(reinterpret_cast<char*>(&read), sizeof read) || !PlayableHeader(read)) return -1;
  if (record != nullptr) {
    static uint8_t bytes[kReplayInputBytes];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return -1;
    std::memcpy(record, bytes, sizeof bytes);
  }
  *header = read;
  return 0;
}

int WriteReplayFile(const std::string& hostPath, const ReplayHeader& header, const uint8_t* record) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  if (!out) return -1;
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(record), kReplayInputBytes);
  return out ? 0 : -1;
}

void ApplyReplayHeader(const ReplayHeader& header) {
  CurrentGame.score = header.score;
  CurrentGame.character = header.character;
  CurrentGame.stageSelect = header.stageSelect;
  CurrentGame.invulnSetting = header.invulnSetting;
  CurrentGame.shotPowerSetting = header.shotPowerSetting;
}
