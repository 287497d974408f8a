// Slot files and their summaries: what the replay menus read and write.
#include <algorithm>
#include <cstdio>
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
constexpr int kNumberX = 16;
constexpr int kLabelX = 40;
constexpr int kScoreX = kLabelX + 72;  // after the widest score label
constexpr int kScoreLastCell = 9;
constexpr int kNameX = 256;

std::string SlotHostPath(int slot) { return HostPath(ReplaySlotPath(slot).c_str()); }

ReplaySlotSummary Summarise(const ReplayHeader& h) {
  ReplaySlotSummary s{};
  s.used = true;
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

// Each slot under its number: score and name, the date under them in the
// form of the ranking lists; an empty slot says so.
void DrawReplaySlots(const ReplaySlotSummary* summaries, int cursor) {
  for (int slot = 1; slot <= kReplaySlots; ++slot) {
    const ReplaySlotSummary& s = summaries[slot - 1];
    const int alpha = slot == cursor ? kLitOpacity : kDimOpacity;
    const int y = 160 + 32 * slot;
    const char number[2] = {char('0' + slot), '\0'};
    DrawFontTextScaled(kSlotFont, kNumberX, y, number, 255, alpha);
    if (!s.used) {
      DrawFontTextScaled(kSlotFont, kLabelX, y, Text("replay.empty"), 255, alpha);
      continue;
    }
    DrawFontTextScaled(kSlotFont, kLabelX, y, Text("replay.score_label"), 255, alpha);
    // The values come from a file anyone can edit: a negative one shows its sign.
    DrawFontValueAlpha(s.score, kScoreX, y, kScoreLastCell, alpha, kSlotFont);
    DrawFontTextScaled(kSlotFont, kNameX, y, s.name, 255, alpha);
    char date[40];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", int(s.year), int(s.month), int(s.day));
    DrawFontTextScaled(kSlotFont, kLabelX, y + 16, date, 255, alpha);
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
