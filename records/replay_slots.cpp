// Slot files and their summaries: what the replay menus read and write.
#include <algorithm>
#include <cstring>

#include "core/bitmap_font.h"
#include "platform/kit.h"
#include "core/notice.h"
#include "records/player_name.h"
#include "records/replay_menus.h"
#include "stage/world_state.h"

namespace {

constexpr int kSlotFont = 1;
constexpr int kLitOpacity = 255;
constexpr int kDimOpacity = 64;
constexpr int kFailureFrames = 300;

// ﾖﾐｺﾐｼｯﾊﾟｲ, ｽｺｱ
constexpr const char* kLoadFailed = "\xD6\xD0\xBA\xD0\xBC\xAF\xCA\xDF\xB2";
constexpr const char* kScoreLabel = "\xBD\xBA\xB1 ";
constexpr const char* kDateLabel = "Date      /  /";

std::string SlotHostPath(int slot) { return HostPath(ReplaySlotPath(slot).c_str()); }

ReplaySlotSummary Summarise(const ReplayHeader& h) {
  ReplaySlotSummary s{};
  std::memcpy(s.name, h.name, sizeof s.name - 1);  // at most 15 characters
  s.score = h.score;
  s.character = h.character;
  s.stageSelect = h.stageSelect;
  s.year = h.year;
  s.month = h.month;
  s.day = h.day;
  return s;
}

}  // namespace

void ShowLoadFailure() { ShowNotice(kSlotFont, kLoadFailed, nullptr, kFailureFrames); }

void ReadReplaySummaries(ReplaySlotSummary* summaries) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    ReplayHeader header{};
    if (ReadReplayFile(SlotHostPath(slot), &header, nullptr) != 0) {
      ShowLoadFailure();
      summaries[slot - 1] = ReplaySlotSummary{};
      continue;
    }
    summaries[slot - 1] = Summarise(header);
  }
}

void DrawReplaySlots(const ReplaySlotSummary* summaries, int cursor) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    const ReplaySlotSummary& s = summaries[slot - 1];
    const int alpha = slot == cursor ? kLitOpacity : kDimOpacity;
    const int y = 160 + 32 * slot;
    DrawFontTextScaled(kSlotFont, 16, y, kScoreLabel, 255, alpha);
    DrawFontNumberAlpha(s.score, 88, y, 9, alpha, kSlotFont);
    DrawFontTextScaled(kSlotFont, 232, y, s.name, 255, alpha);
    DrawFontTextScaled(kSlotFont, 16, y + 16, kDateLabel, 255, alpha);
    constexpr int kTwoDigitsWithZeros = 10 + kSlotFont;
    DrawFontNumberAlpha(s.year % 100, 112, y + 16, 1, alpha, kTwoDigitsWithZeros);
    DrawFontNumberAlpha(s.month, 148, y + 16, 1, alpha, kTwoDigitsWithZeros);
    DrawFontNumberAlpha(s.day, 184, y + 16, 1, alpha, kTwoDigitsWithZeros);
  }
}

int SaveReplaySlot(int slot) {
  LocalDateTime now{};
  GetLocalDateTime(&now);
  ReplayHeader header{};
  std::memcpy(header.name, PlayerName, std::min(sizeof header.name - 1, sizeof PlayerName - 1));
  header.score = CurrentGame.score;
  header.character = CurrentGame.character;
  header.stageSelect = CurrentGame.stageSelect;
  header.invulnSetting = CurrentGame.invulnSetting;
  header.shotPowerSetting = CurrentGame.shotPowerSetting;
  header.year = now.year;
  header.month = now.month;
  header.day = now.day;
  if (WriteReplayFile(SlotHostPath(slot), header, ReplayInputRecord) != 0) {
    ShowLoadFailure();
    return -1;
  }
  return 0;
}

int LoadReplaySlot(int slot) {
  ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  if (ReadReplayFile(SlotHostPath(slot), &header, record) != 0) {
    ShowLoadFailure();
    return -1;
  }
  ApplyReplayHeader(header);
  std::memcpy(ReplayInputRecord, record, sizeof record);
  return 0;
}
