// The configuration record (options, statistics, money, shop states) and the
// pad masks of the logical buttons.
#pragma once

#include <cstdint>

constexpr int kConfigWords = 106;

// Word numbers of ConfigRecord.
enum ConfigWord : int {
  kSeVolume = 0,
  kBgmVolume = 1,
  kInvincibleSetting = 2,
  kShotPowerSetting = 3,
  kScreenshotMode = 5,
  kEnemyGaugeOn = 6,
  kScoreTableOn = 9,
  kPlayFrames = 32,
  kPlayHours = 33,
  kPlayCount = 34,
  kShopStateBase = 42,  // word 42 + i: shop item i
};
constexpr int kMoneyItem = 15;  // ShopState entry 15 holds the money in yen

struct ConfigRecordData {
  int32_t words[kConfigWords];
  int32_t& operator[](int w) { return words[w]; }
};
extern ConfigRecordData ConfigRecord;

// ShopState[i] is word 42 + i of the record.
inline int32_t& ShopState(int item) { return ConfigRecord.words[kShopStateBase + item]; }

// ButtonMap[1..8]: pad-bit masks of the logical buttons (entry 0 unused).
extern int32_t ButtonMap[9];
void SetDefaultButtonMap();

void SetDefaultConfig();
void ResetOptions();
// Reads save\config.dat over the defaults: a missing file leaves them all,
// a short one fills the blocks it holds whole and leaves the rest.
void LoadConfig();
// Reads save\key.dat over the default ButtonMap; a missing, short or
// damaged file leaves the defaults.
void LoadKeyConfig();
void SaveConfig();
void SaveKeyConfig();

// A configuration value clamped to the range its users can handle safely: the
// file is read unchecked, so a damaged one may hold any value.
int ConfigValue(int word, int lo, int hi);

// The kit's volume scale.
constexpr int kMaxVolume = 255;
// The widest play setting (invulnerability time, shot power) a game accepts.
constexpr int kMaxPlaySetting = 999;
// The play settings of a new configuration, before the shop and the
// configuration menu change them.
constexpr int kDefaultInvincible = 3;
constexpr int kDefaultShotPower = 0;

// Gives the configured volumes to the effect sounds and to the song playing now.
void ApplyVolumes();
