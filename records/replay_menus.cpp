// The two slot menus share one loop: "No" and the eight slots under it.
#include "records/replay_menus.h"

#include <cstdio>

#include "core/bitmap_font.h"
#include "core/frame_service.h"
#include "core/notice.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/records.h"
#include "ui/menu.h"

namespace {

enum class SlotMenu { kSave, kLoad };

// Cursor 0 is "No" and cursor k is slot k, so the cursor is passed on as the slot number.
constexpr int kMenuRows = 1 + kReplaySlots;  // "No", then the slots
// Only the save menu closes itself, after 960 frames without a choice.
constexpr int kSaveMenuFrames = 960;
constexpr const char* kRowLabels[kMenuRows] = {"No", "", "", "", "", "", "", "", ""};
constexpr int kSavedFont = 1;
constexpr int kSavedFrames = 90;

void ShowSavedInSlot(int slot) {
  char text[48];
  std::snprintf(text, sizeof text, Text("replay.saved"), slot);
  ShowNotice(kSavedFont, text, nullptr, kSavedFrames);
}

// Returns 1 when a slot was loaded (load menu only).
int RunSlotMenu(SlotMenu kind) {
  ResetMenuGlow();
  ReplaySlotSummary summaries[kReplaySlots];
  // Read once on entry; the list is not refreshed while the menu is open.
  ReadReplaySummaries(summaries);
  const int wall = LoadWallPicture();
  MenuInput input;
  int cursor = 0;
  int loaded = 0;
  for (int frame = 1;; ++frame) {
    DrawWallPicture(wall);
    DrawTextMenu(16, kMenuRows, cursor, kRowLabels);
    DrawReplaySlots(summaries, cursor);
    DrawFontText(2, 16, 64, kind == SlotMenu::kSave ? Text("replay.save_title") : Text("replay.load_title"));
    input.Read();
    if (input.TakeDown()) {
      cursor = (cursor + 1) % kMenuRows;
      PlayCursorSound();
    }
    if (input.TakeUp()) {
      cursor = (cursor + kMenuRows - 1) % kMenuRows;
      PlayCursorSound();
    }
    const bool confirmed = input.TakeConfirm();
    const bool cancelled = !confirmed && input.TakeCancel();  // as "No"
    if (confirmed || cancelled) PlayDecisionSound();
    // Ends the frame with the sound before any notice or load runs.
    EndFrame();
    // Cancelling or confirming "No" leaves; the load menu then returns 0.
    if (cancelled || (confirmed && cursor == 0)) break;
    if (confirmed && kind == SlotMenu::kSave) {
      // The save menu closes after one attempt, saved or not; success shows the slot notice,
      // failure the notice from SaveReplaySlot.
      if (SaveReplaySlot(cursor) == 0) ShowSavedInSlot(cursor);
      break;
    }
    // A slot that fails to load keeps the menu open for another choice.
    if (confirmed && LoadReplaySlot(cursor) == 0) {
      loaded = 1;
      break;
    }
    if (kind == SlotMenu::kSave && frame >= kSaveMenuFrames) break;
  }
  FreeImage(wall);
  return loaded;
}

}  // namespace

void ReplaySaveMenu() { RunSlotMenu(SlotMenu::kSave); }

int ReplayLoadMenu() { return RunSlotMenu(SlotMenu::kLoad); }
