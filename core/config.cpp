#include "core/config.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "core/save_file.h"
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

constexpr int kButtons = 8;
constexpr size_t kKeyConfigBytes = kButtons * 4;
constexpr int32_t kButtonBits = 0xFF0;

constexpr int kOptionWords = 32;
constexpr int kDefaultSeVolume = 16;
constexpr int kDefaultBgmVolume = 40;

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

// A failed write keeps the old file; the values in memory hold either way.
void WriteWords(const char* gamePath, const int32_t* words, int count) {
  unsigned char bytes[kConfigWords * 4];
  for (int i = 0; i < count; ++i) ToLittleEndian(words[i], bytes + 4 * i);
  SaveGameFile(gamePath, bytes, size_t(count) * 4);
}

// The key configuration screen assigns only single buttons.
bool IsSingleButton(int32_t mask) {
  return (mask & ~kButtonBits) == 0 && std::has_single_bit(uint32_t(mask));
}

void SetOptionDefaults() {
  ConfigRecord[kSeVolume] = kDefaultSeVolume;
  ConfigRecord[kBgmVolume] = kDefaultBgmVolume;
  ConfigRecord[kInvincibleSetting] = kDefaultInvincible;
  ConfigRecord[kShotPowerSetting] = kDefaultShotPower;
}

}  // namespace

void SetDefaultButtonMap() {
  ButtonMap[0] = 0;
  for (int n = 1; n <= kButtons; ++n) ButtonMap[n] = 0x10 << (n - 1);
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
  SetDefaultConfig();
  std::string bytes;
  if (ReadRegularFile(HostPath(kConfigPath), kConfigWords * 4, &bytes) != FileRead::kDone) return;
  // A short file fills the blocks it holds whole; the rest keep their defaults.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t word = 0;
  for (int blockWords : kBlockWords) {
    if (bytes.size() < 4 * (word + blockWords)) return;
    for (size_t end = word + blockWords; word < end; ++word) {
      ConfigRecord[int(word)] = FromLittleEndian(data + 4 * word);
    }
  }
}

void LoadKeyConfig() {
  SetDefaultButtonMap();
  std::string bytes;
  if (ReadRegularFile(HostPath(kKeyConfigPath), kKeyConfigBytes + 1, &bytes) != FileRead::kDone ||
      bytes.size() != kKeyConfigBytes) {
    return;
  }
  int32_t masks[kButtons];
  for (int i = 0; i < kButtons; ++i) {
    masks[i] = FromLittleEndian(reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i);
    if (!IsSingleButton(masks[i])) return;  // damaged: the whole map keeps its defaults
  }
  std::copy(masks, masks + kButtons, ButtonMap + 1);
}

void SaveConfig() { WriteWords(kConfigPath, ConfigRecord.words, kConfigWords); }

void SaveKeyConfig() { WriteWords(kKeyConfigPath, ButtonMap + 1, kButtons); }

int ConfigValue(int word, int lo, int hi) {
  if (word < 0 || word >= kConfigWords) return lo;
  return std::clamp<int>(ConfigRecord[word], lo, std::max(lo, hi));
}
