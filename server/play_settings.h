// The two play settings a replay records (invulnerability time and shot
// power). Only runs with a new configuration's settings compete on the
// ranking tables; the others are verified and listed with their settings.
#pragma once

#include <optional>
#include <string>

#include "core/config.h"

struct PlaySettings {
  int invuln = kDefaultInvincible;
  int shotPower = kDefaultShotPower;

  bool IsDefault() const { return invuln == kDefaultInvincible && shotPower == kDefaultShotPower; }
};

// The settings in a slot file's header, or nothing when the bytes are no
// replay the game could start.
std::optional<PlaySettings> ReplayPlaySettings(const std::string& bytes);

// As the configuration menu shows them: "invincibility 5, shot power 1".
std::string DescribePlaySettings(const PlaySettings& settings);
