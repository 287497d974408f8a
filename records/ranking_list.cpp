// The list of one table: 25 of its 100 places at a time, the selected one
// marked, held directions repeating after half a second.
#include <cstdio>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "core/game_constants.h"
#include "core/text.h"
#include "platform/kit.h"
#include "records/background.h"
#include "records/ranking_screens.h"
#include "ui/menu.h"

namespace {

constexpr int kFont = 1;
constexpr int kVisiblePlaces = 25;
constexpr int kLineHeight = 16;
constexpr int kFirstLineY = 64;
constexpr int kRepeatAfter = 30;
// The heading keeps off the top edge; the marker stands whole in the margin
// left of the place numbers.
constexpr int kHeadingY = 8;
constexpr int kMarkerX = 8;
constexpr int kColumnsX = 24;
constexpr int kNumberX = kColumnsX, kNameX = 72, kScoreX = 180, kCharacterX = 312, kFpsX = 432,
              kDateX = 480;

constexpr TextKey RankCharacterNames[8] = {
    "ranking.neri", "ranking.solnar", "ranking.garbel",    "ranking.ivra",
    "ranking.zuv",  "ranking.ponta",  "ranking.teslaphie", "ranking.vey",
};
constexpr const char* kUnknownCharacter = "   ";

// The first visible place: the marker rides in the middle of the window
// except near either end of the table.
int FirstVisiblePlace(int place) {
  if (place < 13) return 0;
  if (place <= 86) return place - 12;
  return kRankPlaces - kVisiblePlaces;
}

void DrawTitle(int t) {
  char title[32];
  if (t == 0) std::snprintf(title, sizeof title, "%s", Text("menu.story_mode"));
  else std::snprintf(title, sizeof title, Text("ranking.score_attack_title"), t);
  DrawFontText(kFont, 194, kHeadingY, title);
}

void DrawPlaces(const RankRow* table, int t, int first) {
  for (int k = 0; k < kVisiblePlaces; ++k) {
    const RankRow& row = table[first + k];
    if (row.score[t] < 1) continue;
    const int y = kFirstLineY + kLineHeight * k;
    const RankEntryTexts texts = EntryTexts(row, t);
    DrawFontNumber(first + k + 1, kNumberX, y, 2, kFont);
    DrawFontText(kFont, kNameX, y, texts.name);
    DrawFontNumber(row.score[t], kScoreX, y, 9, kFont);
    DrawFontText(kFont, kCharacterX, y, RankCharacterName(row.character[t], GetLanguage()));
    DrawFontNumber(row.frameRate[t], kFpsX, y, 2, kFont);
    DrawFontText(kFont, kDateX, y, texts.date);
  }
}

// Edges only, except that a press held for more than 30 frames repeats
// every frame. Starts blocked until everything is released.
class RepeatingInput {
 public:
  // The pad bits that act this frame (0 when none may).
  int Read() {
    const int pad = ReadPadState(kPadAndKeyboard) & kMenuPadBits;
    if (pad == 0) {
      blocked_ = false;
      repeatAllowed_ = true;
      held_ = 0;
      return 0;
    }
    held_ += 1;
    const bool acts = !blocked_ || (repeatAllowed_ && held_ > kRepeatAfter);
    return acts ? pad : 0;
  }
  void Accepted() { blocked_ = true; }
  // As when the list opens: nothing until everything is released.
  void BlockUntilRelease() {
    blocked_ = true;
    repeatAllowed_ = false;
  }

 private:
  bool blocked_ = true;
  bool repeatAllowed_ = false;
  int held_ = 0;
};

enum class ListAction { kNone, kMoved, kBreakdown, kLeave };

// One action per frame, in this order of precedence.
ListAction Act(int bits, bool net, int& place, int& t) {
  if (bits == 0) return ListAction::kNone;
  if ((bits & kPadDown) && place < kRankPlaces - 1) {
    place += 1;
    return ListAction::kMoved;
  }
  if ((bits & kPadUp) && place > 0) {
    place -= 1;
    return ListAction::kMoved;
  }
  if ((bits & kPadLeft) && !net) {
    t = (t + kRankTables - 1) % kRankTables;
    return ListAction::kMoved;
  }
  if ((bits & kPadRight) && !net) {
    t = (t + 1) % kRankTables;
    return ListAction::kMoved;
  }
  if (bits & ButtonMap[1]) return net ? ListAction::kLeave : ListAction::kBreakdown;
  if (bits & ButtonMap[2]) return ListAction::kLeave;
  return ListAction::kNone;
}

}  // namespace

const char* RankCharacterName(int character, KitLanguage language) {
  if (character < 0 || character >= kCharacterCount) return kUnknownCharacter;
  return TextIn(language, RankCharacterNames[character]);
}

void ShowRankingTable(const RankRow* table, int t, int net) {
  const int wall = LoadWallPicture();
  t = SafeRankTable(t);
  int place = 0;
  RepeatingInput input;
  for (bool leave = false; !leave;) {
    DrawWallPicture(wall);
    DrawFontText(kFont, 12, kHeadingY, Text("ranking.heading"));
    DrawTitle(t);
    DrawFontText(kFont, kColumnsX, 32, Text("ranking.columns"));
    const int first = FirstVisiblePlace(place);
    DrawFontText(kFont, kMarkerX, kFirstLineY + kLineHeight * (place - first), ">");
    DrawPlaces(table, t, first);

    const ListAction action = Act(input.Read(), net != 0, place, t);
    if (action == ListAction::kMoved) PlayCursorSound();
    if (action == ListAction::kBreakdown || action == ListAction::kLeave) PlayDecisionSound();
    if (action != ListAction::kNone) input.Accepted();
    EndFrame();
    if (action == ListAction::kBreakdown) {
      ShowScoreBreakdown(t, place, table);
      input.BlockUntilRelease();
    }
    leave = action == ListAction::kLeave;
  }
  FreeImage(wall);
}
