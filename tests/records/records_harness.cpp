/*
 * Sets up the records fixture on top of the menu scene. SetUp resets the rank table, player
 * settings and stage stats and fixes the clock. RecordFrames collects each presented frame's text
 * runs, which FramesShowing then counts. SetEntry fills one rank table cell directly.
 */
#include "tests/records/records_harness.h"

#include <cstring>

#include "records/records.h"
#include "stage/world_state.h"

void RecordsTest::SetUp() {
  MenuSceneTest::SetUp();
  headless::SetFrameLimit(20000);
  // A fixed clock makes every date written into a record the same on every run.
  headless::SetLocalDateTime({2009, 3, 5, 12, 34, 56});
  ClearRankTable();
  LoadPlayerSettings();
  PlayerNameChosen = true;  // a name a test puts in PlayerName stands for the player's own
  AverageFps = 1;
  std::memset(StageStats, 0, sizeof StageStats);
}

void RecordsTest::RecordFrames() {
  frames_.clear();
  WatchFrames([this](int, const std::vector<headless::DrawCall>& draws) {
    frames_.push_back(TextRuns(draws));
  });
}

int RecordsTest::FramesShowing(const std::string& text, int x, int y) const {
  int count = 0;
  for (const auto& runs : frames_) {
    for (const TextRun& run : runs) {
      if (run.text == text && run.x == x && run.y == y) {
        ++count;
        // A frame counts once even if the text appears twice at that spot.
        break;
      }
    }
  }
  return count;
}

void RecordsTest::Press(int pad) {
  headless::QueueIdle(1);
  headless::QueuePad(pad);
}

void SetEntry(int r, int t, int score, const char* name, int character, int frameRate,
              const char* date) {
  RankRow& row = RankTable[r];
  row.score[t] = score;
  row.character[t] = character;
  row.frameRate[t] = frameRate;
  CopyRankText(row.name[t], kRankNameBytes, name, 8);
  CopyRankText(row.date[t], kRankDateBytes, date, 11);
}
