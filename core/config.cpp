#include "core/config.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/kit.h"

ConfigRecordData ConfigRecord;
int32_t ButtonMap[9];

namespace {

constexpr const char* kConfigPath = "save\\config.dat";
constexpr const char* kKeyConfigPath = "save\\key.dat";

// The file holds the record as four blocks: options, play time, counters,
// shop states.
constexpr int kBlockWords[] = {32, 2, 8, 64};
static_assert(32 + 2 + 8 + 64 == kConfigWords);

constexpr int kOptionWords = 32;
constexpr int kDefaultSeVolume = 16;
constexpr int kDefaultBgmVolume = 40;
constexpr int kDefaultInvincible = 3;

struct ShopDefault {
  int item;
  int32_t value;
};
// Two characters and the title song come owned; the other early songs and the
// first shop items are on sale; items 2 and 3 hold their starting levels.
constexpr ShopDefault kShopDefaults[] = {
    {2, 5}, {3, 3}, {4, 1}, {16, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 1},
    {22, 1}, {23, 1}, {24, 1}, {32, 2}, {33, 2},
};

int32_t FromLittleEndian(const unsigned char* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void ToLittleEndian(int32_t value, unsigned char* p) {
  const uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void WriteWords(const char* gamePath, const int32_t* words, int count) {
  std::ofstream out(HostPath(gamePath), std::ios::binary | std::ios::trunc);
  if (!out) return;  // write failures are ignored: the values in memory hold
  unsigned char bytes[4];
  for (int i = 0; i < count; ++i) {
    ToLittleEndian(words[i], bytes);
    out.write(reinterpret_cast<const char*>(bytes), 4);
  }
}

void SetOptionDefaults() {
  ConfigRecord[kSeVolume] = kDefaultSeVolume;
  ConfigRecord[kBgmVolume] = kDefaultBgmVolume;
  ConfigRecord[kInvincibleSetting] = kDefaultInvincible;
}

}  // namespace

void SetDefaultButtonMap() {
  ButtonMap[0] = 0;
  for (int n = 1; n <= 8; ++n) ButtonMap[n] = 0x10 << (n - 1);
}

void SetDefaultConfig() {
  std::fill(std::begin(ConfigRecord.words), std::end(ConfigRecord.words), 0);
  SetOptionDefaults();
  for (const ShopDefault& d : kShopDefaults) ShopState(d.item) = d.value;
}

void ResetOptions() {
  std::fill(ConfigRecord.words, ConfigRecord.words + kOptionWords, 0);
  SetOptionDefaults();
}

void LoadConfig() {
  std::ifstream in(HostPath(kConfigPath), std::ios::binary);
  if (!in) {
    SetDefaultConfig();
    return;
  }
  // A short file fills the blocks it holds whole; the rest keep their values.
  int word = 0;
  for (int blockWords : kBlockWords) {
    unsigned char bytes[64 * 4];
    if (!in.read(reinterpret_cast<char*>(bytes), blockWords * 4)) return;
    for (int i = 0; i < blockWords; ++i) ConfigRecord[word + i] = FromLittleEndian(bytes + 4 * i);
    word += blockWords;
  }
}

void SaveConfig() { WriteWords(kConfigPath, ConfigRecord.words, kConfigWords); }

void SaveKeyConfig() { WriteWords(kKeyConfigPath, ButtonMap + 1, 8); }

int ConfigValue(int word, int lo, int hi) {
  if (word < 0 || word >= kConfigWords) return lo;
  return std::clamp<int>(ConfigRecord[word], lo, std::max(lo, hi));
}
