/*
 * Converts between replay files and a ReplayHeader plus the input record, stored as the header's
 * bytes followed by the record. ReadReplayFile loads the bytes and hands them to DecodeReplayFile
 * for the size and range checks; WriteReplayFile builds the same layout in a buffer and saves it
 * in one call.
 */
#include "records/replay_file.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "core/config.h"
#include "core/game_constants.h"
#include "platform/kit.h"

static_assert(std::endian::native == std::endian::little,
              "the replay header is written as it lies in memory");

namespace {

bool InRange(int32_t v, int lo, int hi) { return v >= lo && v <= hi; }

bool PlayableHeader(const ReplayHeader& h) {
  // Only the fields a run starts from are range-checked; name, score and date may hold anything.
  return InRange(h.character, 0, kCharacterCount - 1) && InRange(h.stageSelect, 0, kModeCount - 1) &&
         InRange(h.invulnSetting, 0, kMaxPlaySetting) &&
         InRange(h.shotPowerSetting, 0, kMaxPlaySetting);
}

}  // namespace

std::string ReplaySlotPath(int slot) {
  char path[32];
  // Slot 3 gives save\replay_03.dat.
  std::snprintf(path, sizeof path, "save\\replay_%02d.dat", slot);
  return path;
}

ReplayRead ReadReplayFile(const std::string& hostPath, ReplayHeader* header, uint8_t* record) {
  static std::string bytes;  // a replay's size, kept for the next slot
  // The limit is one byte past a replay's size; DecodeReplayFile then accepts only the exact size.
  switch (ReadRegularFile(hostPath, kReplayFileBytes + 1, &bytes)) {
    case FileRead::kDone: break;
    case FileRead::kMissing: return ReplayRead::kAbsent;
    case FileRead::kRefused: return ReplayRead::kDamaged;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (DecodeReplayFile(data, bytes.size(), header, record) != 0) return ReplayRead::kDamaged;
  return ReplayRead::kLoaded;
}

int DecodeReplayFile(const uint8_t* bytes, size_t size, ReplayHeader* header, uint8_t* record) {
  if (size != size_t(kReplayFileBytes)) return -1;
  ReplayHeader read{};
  // The header is checked in a local copy, so a rejected file leaves header and record untouched.
  std::memcpy(&read, bytes, sizeof read);
  if (!PlayableHeader(read)) return -1;
  if (record != nullptr) std::memcpy(record, bytes + sizeof read, kReplayInputBytes);
  *header = read;
  return 0;
}

int WriteReplayFile(const char* gamePath, const ReplayHeader& header, const uint8_t* record) {
  static uint8_t bytes[kReplayFileBytes];
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, record, kReplayInputBytes);
  return WriteSaveFileAtomically(gamePath, bytes, sizeof bytes);
}

void ApplyReplayHeader(const ReplayHeader& header) {
  CurrentGame.score = header.score;
  CurrentGame.character = header.character;
  CurrentGame.stageSelect = header.stageSelect;
  CurrentGame.invulnSetting = header.invulnSetting;
  CurrentGame.shotPowerSetting = header.shotPowerSetting;
}
