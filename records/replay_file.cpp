#include "records/replay_file.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/config.h"

static_assert(std::endian::native == std::endian::little,
              "the replay header is written as it lies in memory");

namespace {

constexpr int kCharacters = 8;
constexpr int kModes = 7;

bool InRange(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

bool PlayableHeader(const ReplayHeader& h) {
  return InRange(h.character, 0, kCharacters - 1) && InRange(h.stageSelect, 0, kModes - 1) &&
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
  static uint8_t bytes[kReplayFileBytes];
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return -1;
  return DecodeReplayFile(bytes, sizeof bytes, header, record);
}

int DecodeReplayFile(const uint8_t* bytes, size_t size, ReplayHeader* header, uint8_t* record) {
  if (size != size_t(kReplayFileBytes)) return -1;
  ReplayHeader read{};
  std::memcpy(&read, bytes, sizeof read);
  if (!PlayableHeader(read)) return -1;
  if (record != nullptr) std::memcpy(record, bytes + sizeof read, kReplayInputBytes);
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
