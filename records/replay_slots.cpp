// Slot files and their summaries: what the replay menus read and write.
#include <algorithm>
#include <cstring>

#include "core/bitmap_font.h"
#include "core/notice.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/player_name.h"
#include "records/replay_menus.h"
#include "stage/world_state.h"

namespace {

constexpr int kSlotFont = 1;
constexpr int kLitOpacity = 255;
constexpr int kDimOpacity = 64;
constexpr int kFailureFrames = 300;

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

void ShowLoadFailure() { ShowNotice(kSlotFont, Text("replay.load_failed"), nullptr, kFailureFrames); }

void ReadReplaySummaries(ReplaySlotSummary* summaries) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    ReplayHeader header{};
    const ReplayRead read = ReadReplayFile(SlotHostPath(slot), &header, nullptr);
    // An absent file is an empty slot, not a failure: only a file that is
    // there and cannot be used earns the notice.
    if (read == ReplayRead::kDamaged) ShowLoadFailure();
    summaries[slot - 1] = read == ReplayRead::kLoaded ? Summarise(header) : ReplaySlotSummary{};
  }
}

void DrawReplaySlots(const ReplaySlotSummary* summaries, int cursor) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    const ReplaySlotSummary& s = summaries[slot - 1];
    const int alpha = slot == cursor ? kLitOpacity : kDimOpacity;
    const int y = 160 + 32 * slot;
    DrawFontTextScaled(kSlotFont, 16, y, Text("replay.score_label"), 255, alpha);
    // The values come from a file anyone can edit: a negative one shows its sign.
    DrawFontValueAlpha(s.score, 88, y, 9, alpha, kSlotFont);
    DrawFontTextScaled(kSlotFont, 232, y, s.name, 255, alpha);
    DrawFontTextScaled(kSlotFont, 16, y + 16, kDateLabel, 255, alpha);
    constexpr int kTwoDigitsWithZeros = 10 + kSlotFont;
    DrawFontValueAlpha(s.year % 100, 112, y + 16, 1, alpha, kTwoDigitsWithZeros);
    DrawFontValueAlpha(s.month, 148, y + 16, 1, alpha, kTwoDigitsWithZeros);
    DrawFontValueAlpha(s.day, 184, y + 16, 1, alpha, kTwoDigitsWithZeros);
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
  if (WriteReplayFile(ReplaySlotPath(slot).c_str(), header, ReplayInputRecord) != 0) {
    ShowLoadFailure();
    return -1;
  }
  return 0;
}

int LoadReplaySlot(int slot) {
  ReplayHeader header{};
  static uint8_t record[kReplayInputBytes];
  if (ReadReplayFile(SlotHostPath(slot), &header, record) != ReplayRead::kLoaded) {
    ShowLoadFailure();
    return -1;
  }
  ApplyReplayHeader(header);
  std::memcpy(ReplayInputRecord, record, sizeof record);
  return 0;
}
