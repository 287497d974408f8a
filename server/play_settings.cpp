/*
 * Reads the two play settings from a decoded replay header and formats them for display, adding
 * each menu's smallest value to the stored one.
 */
#include "server/play_settings.h"

#include <cstdint>

#include "records/replay_file.h"

namespace {

// The menu shows each setting counted from its smallest value.
constexpr int kInvulnShownFrom = 2;
constexpr int kShotPowerShownFrom = 1;

}  // namespace

std::optional<PlaySettings> ReplayPlaySettings(const std::string& bytes) {
  ReplayHeader header{};
  if (DecodeReplayFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header, nullptr) != 0) {
    return std::nullopt;
  }
  return PlaySettings{header.invulnSetting, header.shotPowerSetting};
}

std::string DescribePlaySettings(const PlaySettings& settings) {
  // A stored invuln of 3 and shot power of 0 read "invincibility 5, shot power 1".
  return "invincibility " + std::to_string(settings.invuln + kInvulnShownFrom) + ", shot power " +
         std::to_string(settings.shotPower + kShotPowerShownFrom);
}
