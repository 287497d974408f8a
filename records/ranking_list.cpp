// The list of one table: 25 of its 100 places at a time, the selected one
// marked, held directions repeating after half a second.
#include <cstdio>

#include "core/bitmap_font.h"
#include "core/config.h"
#include "core/frame_service.h"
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

// ﾊｲｽｺｱ ﾗﾝｷﾝｸﾞ
constexpr const char* kHeading = "\xCA\xB2\xBD\xBA\xB1 \xD7\xDD\xB7\xDD\xB8\xDE";
//  No ﾅﾏｴ            ﾄｸﾃﾝ   ｷｬﾗ     FPS      ﾋﾆﾁ
constexpr const char* kColumns =
    " No \xC5\xCF\xB4            \xC4\xB8\xC3\xDD   \xB7\xAC\xD7     FPS      \xCB\xC6\xC1";
// ｽﾄｰﾘｰﾓｰﾄﾞ
constexpr const char* kStoryTitle = "\xBD\xC4\xB0\xD8\xB0\xD3\xB0\xC4\xDE";
// ｽｺｱｱﾀｯｸ nﾒﾝ
constexpr const char* kScoreAttackTitle = "\xBD\xBA\xB1\xB1\xC0\xAF\xB8 %d\xD2\xDD";

constexpr const char* kRankCharacterNames[8] = {
    "\xC8\xD8",                      // ﾈﾘ
    "\xBF\xD9&\xC5\xD9",             // ｿﾙ&ﾅﾙ
    "\xB6\xDE\xDB&\xCD\xDE\xD7",     // ｶﾞﾛ&ﾍﾞﾗ
    "\xB2\xB3\xDE\xD7",              // ｲｳﾞﾗ
    "\xBB\xDE\xD9\xBA\xDE\xB0\xD1",  // ｻﾞﾙｺﾞｰﾑ
    "\xCE\xDF\xDD\xC0",              // ﾎﾟﾝﾀ
    "\xC3\xBD\xD7\xCC\xA8\xB0",      // ﾃｽﾗﾌｨｰ
    "\xB3\xDE\xAA\xB2",              // ｳﾞｪｲ
};
constexpr const char* kUnknownCharacter = "   ";

const char* CharacterName(int character) {
  return character >= 0 && character < 8 ? kRankCharacterNames[character] : kUnknownCharacter;
}

// The first visible place: the marker rides in the middle of the window
// except near either end of the table.
int FirstVisiblePlace(int place) {
  if (place < 13) return 0;
  if (place <= 86) return place - 12;
  return kRankPlaces - kVisiblePlaces;
}

void DrawTitle(int t) {
  char title[32];
  if (t == 0) std::snprintf(title, sizeof title, "%s", kStoryTitle);
  else std::snprintf(title, sizeof title, kScoreAttackTitle, t);
  DrawFontText(kFont, 194, 0, title);
}

void DrawPlaces(const RankRow* table, int t, int first) {
  for (int k = 0; k < kVisiblePlaces; ++k) {
    const RankRow& row = table[first + k];
    if (row.score[t] < 1) continue;
    const int y = kFirstLineY + kLineHeight * k;
    const RankEntryTexts texts = EntryTexts(row, t);
    DrawFontNumber(first + k + 1, 12, y, 2, kFont);
    DrawFontText(kFont, 60, y, texts.name);
    DrawFontNumber(row.score[t], 168, y, 9, kFont);
    DrawFontText(kFont, 300, y, CharacterName(row.character[t]));
    DrawFontNumber(row.frameRate[t], 420, y, 2, kFont);
    DrawFontText(kFont, 468, y, texts.date);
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

void ShowRankingTable(const RankRow* table, int t, int net) {
  const int wall = LoadWallPicture();
  t = SafeRankTable(t);
  int place = 0;
  RepeatingInput input;
  for (bool leave = false; !leave;) {
    DrawWallPicture(wall);
    DrawFontText(kFont, 12, 0, kHeading);
    DrawTitle(t);
    DrawFontText(kFont, 12, 32, kColumns);
    const int first = FirstVisiblePlace(place);
    DrawFontText(kFont, -4, kFirstLineY + kLineHeight * (place - first), ">");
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
