// Replay slot files byte for byte, damaged slots refused, the two slot menus,
// and a recorded run that plays back to the same world state.
#include <cstring>
#include <string>
#include <vector>

#include "records/records.h"
#include "records/replay_menus.h"
#include "stage/stage_debug.h"
#include "stage/stage_loop.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"
#include "tests/records/records_harness.h"
#include "tests/stage/stage_fixture.h"

namespace {

// ﾖﾐｺﾐｼｯﾊﾟｲ, ﾘﾌﾟﾚｲ ﾛｰﾄﾞ, ﾘﾌﾟﾚｲ ｾｰﾌﾞ, ｽｺｱ
const std::string kLoadFailed = "\xD6\xD0\xBA\xD0\xBC\xAF\xCA\xDF\xB2";
const std::string kLoadTitle = "\xD8\xCC\xDF\xDA\xB2 \xDB\xB0\xC4\xDE";
const std::string kSaveTitle = "\xD8\xCC\xDF\xDA\xB2 \xBE\xB0\xCC\xDE";
const std::string kScoreLabel = "\xBD\xBA\xB1 ";
const std::string kEmpty = "\xB1\xB7";  // ｱｷ
// The exact size of a saved slot file: a 52-byte header, then the input record, which the first
// test reads from offset 52.
constexpr int kFileBytes = 216052;

// Reads four bytes in host byte order through memcpy, so no alignment is assumed; callers keep at
// + 4 within the string.
int32_t IntAt(const std::string& bytes, size_t at) {
  int32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// Overwrites in place, so the string must already reach at + 4.
void PutInt(std::string& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// Slot 5 gives "save/replay_05.dat"; the tests only use slots 1 to kReplaySlots.
std::string SlotFile(int slot) { return "save/replay_0" + std::to_string(slot) + ".dat"; }

class ReplayTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // Raised because a single test may queue two 300-frame notices or wait out the save menu's 960
    // frames.
    headless::SetFrameLimit(100000);
    std::strcpy(PlayerName, "REPLAYER");
    CurrentGame.score = 123456;
    CurrentGame.character = 5;
    CurrentGame.stageSelect = 3;
    CurrentGame.invulnSetting = 4;
    CurrentGame.shotPowerSetting = 2;
    // i * 7 truncated to a byte varies from byte to byte (i = 37 gives 259, stored as 3), so a
    // record copied from the wrong offset fails the memcmp.
    for (int i = 0; i < kReplayInputBytes; ++i) ReplayInputRecord[i] = uint8_t(i * 7);
  }

  // A saved slot file as the game writes it.
  std::string SavedBytes(int slot) {
    // SlotMenuTest calls this only for the file it leaves behind and ignores the returned bytes.
    EXPECT_EQ(SaveReplaySlot(slot), 0);
    return folder.Read(SlotFile(slot));
  }

  // After this, a character of 0 and record bytes of 0x55 mean no load happened.
  void ScrambleRun() {
    CurrentGame = GameRecord{};
    std::memset(ReplayInputRecord, 0x55, sizeof ReplayInputRecord);
  }
};

TEST_F(ReplayTest, ASlotFileHoldsTheHeaderAndTheWholeRecord) {
  const std::string bytes = SavedBytes(5);
  ASSERT_EQ(bytes.size(), size_t(kFileBytes));
  // The name fills bytes 0 to 15 before the first header word at 16; this compares the name and
  // its terminator.
  EXPECT_EQ(bytes.substr(0, 9), std::string("REPLAYER\0", 9));
  // The words are score, character, stageSelect, invulnSetting, shotPowerSetting, the year, month
  // and day of the clock fixed in SetUp, and a zero. The ninth word sits at 16 + 4 * 8 = 48, so
  // the record starts at 52.
  const int32_t header[] = {123456, 5, 3, 4, 2, 2009, 3, 5, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(IntAt(bytes, 16 + 4 * size_t(i)), header[i]) << "word " << i;
  EXPECT_EQ(std::memcmp(bytes.data() + 52, ReplayInputRecord, kReplayInputBytes), 0);

  ScrambleRun();
  ASSERT_EQ(LoadReplaySlot(5), 0);
  EXPECT_EQ(CurrentGame.score, 123456);
  EXPECT_EQ(CurrentGame.character, 5);
  EXPECT_EQ(CurrentGame.stageSelect, 3);
  EXPECT_EQ(CurrentGame.invulnSetting, 4);
  EXPECT_EQ(CurrentGame.shotPowerSetting, 2);
  // The comparison is against the saved bytes, so the record must be restored rather than left at
  // the 0x55 fill.
  EXPECT_EQ(std::memcmp(bytes.data() + 52, ReplayInputRecord, kReplayInputBytes), 0);
}

// A named edit of a valid slot file; PrintTo lets gtest report a case by its description.
struct Damage {
  const char* what;
  void (*apply)(std::string& bytes);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

// The edited words follow the header layout: 20 is character, 24 stageSelect, 28 invulnSetting and
// 32 shotPowerSetting.
const Damage kDamages[] = {
    {"empty", [](std::string& b) { b.clear(); }},
    {"header only", [](std::string& b) { b.resize(52); }},
    {"one byte short", [](std::string& b) { b.pop_back(); }},
    {"one byte long", [](std::string& b) { b.push_back('x'); }},
    {"character 8", [](std::string& b) { PutInt(b, 20, 8); }},
    {"character -1", [](std::string& b) { PutInt(b, 20, -1); }},
    {"mode 7", [](std::string& b) { PutInt(b, 24, 7); }},
    {"negative invulnerability setting", [](std::string& b) { PutInt(b, 28, -1); }},
    {"huge shot power setting", [](std::string& b) { PutInt(b, 32, 1 << 30); }},
};

class DamagedSlot : public ReplayTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSlot, IsRefusedWithTheNoticeAndChangesNothing) {
  std::string bytes = SavedBytes(2);
  GetParam().apply(bytes);
  folder.Write(SlotFile(2), bytes);
  ScrambleRun();
  RecordFrames();
  // A refusal shows the notice for 300 frames and presents nothing else. The unchanged character
  // and record byte 100 show that no part of the file was copied.
  EXPECT_EQ(LoadReplaySlot(2), -1);
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 300);
  EXPECT_EQ(RecordedFrames(), 300);
  EXPECT_EQ(CurrentGame.character, 0);
  EXPECT_EQ(ReplayInputRecord[100], 0x55);
}

// Cases are named by index because gtest test names cannot hold the descriptions' spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSlot, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ReplayTest, AMissingSlotIsRefusedToo) {
  ScrambleRun();
  RecordFrames();
  // Slot 8 is never saved in this fixture, so it checks that an absent file is refused like a
  // damaged one.
  EXPECT_EQ(LoadReplaySlot(8), -1);
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 300);
}

TEST_F(ReplayTest, SummariesKeepFifteenNameCharactersAndListUnreadableSlotsEmpty) {
  std::string bytes = SavedBytes(1);
  // All 16 name bytes are filled, so the summary must end the name itself after 15 characters.
  std::memset(bytes.data(), 'N', 16);  // no terminator
  folder.Write(SlotFile(1), bytes);
  // Slot 3 is saved with score 42, which tells it apart from slot 1's 123456.
  CurrentGame.score = 42;
  SavedBytes(3);
  // A five-byte file is damaged and raises the notice, while slots 2 and 5 to 8 are absent and
  // stay silent, hence exactly 300 notice frames.
  folder.Write(SlotFile(4), "short");
  RecordFrames();
  ReplaySlotSummary summaries[kReplaySlots];
  // With 0x7F filler, a field the reader left unset would not read as zero by chance; the checks
  // on slots 4 and 8 need it cleared.
  std::memset(summaries, 0x7F, sizeof summaries);
  ReadReplaySummaries(summaries);
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 300) << "for the damaged slot 4; absent ones are empty";
  EXPECT_EQ(std::string(summaries[0].name), std::string(15, 'N'));
  EXPECT_EQ(summaries[0].score, 123456);
  EXPECT_STREQ(summaries[2].name, "REPLAYER");
  EXPECT_EQ(summaries[2].score, 42);
  EXPECT_EQ(summaries[2].character, 5);
  EXPECT_EQ(summaries[2].stageSelect, 3);
  EXPECT_EQ(summaries[2].year, 2009);
  EXPECT_EQ(summaries[2].month, 3);
  EXPECT_EQ(summaries[2].day, 5);
  EXPECT_STREQ(summaries[3].name, "");
  EXPECT_EQ(summaries[3].score, 0);
  EXPECT_EQ(summaries[7].year, 0);
}

// The texts of the slot lines in the last recorded frame, as "x,y:text".
std::vector<std::string> SlotLine(const std::vector<TextRun>& runs, int slot) {
  // Slot rows sit 32 pixels apart from y 160, where "No" stands as row 0, so slot 1 is at 192 and
  // slot 8 at 416. Each kept run is written as x, offset (0 or 16), text and alpha.
  const int y = 160 + 32 * slot;
  std::vector<std::string> line;
  for (const TextRun& run : runs) {
    if (run.cellWidth == 16 && (run.y == y || run.y == y + 16)) {
      line.push_back(std::to_string(run.x) + "," + std::to_string(run.y - y) + ":" + run.text +
                     "@" + std::to_string(run.alpha));
    }
  }
  return line;
}

TEST_F(ReplayTest, WithoutFilesBothMenusOpenAtOnceWithEmptySlots) {
  RecordFrames();
  // Input is queued before the menu runs and consumed as frames present. Button1 on the opening
  // cursor position picks "No".
  Press(kPadButton1);  // "No" in the save menu
  ReplaySaveMenu();
  // The two frames are the idle frame and the press, so the menu leaves on the press itself.
  EXPECT_EQ(RecordedFrames(), 2);
  EXPECT_EQ(FramesShowing(kSaveTitle, 16, 64), 2);
  // Closing with "No" must not create any slot file.
  for (int slot = 1; slot <= kReplaySlots; ++slot) EXPECT_FALSE(folder.Exists(SlotFile(slot)));
  RecordFrames();
  Press(kPadButton1);  // "No" in the load menu
  EXPECT_EQ(ReplayLoadMenu(), 0);
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 0);
  const int menuFrames = RecordedFrames();
  EXPECT_EQ(menuFrames, 2);
  const auto& last = FrameTexts(RecordedFrames() - 1);
  // An empty slot says so under its number, with no score or date of zeros.
  EXPECT_EQ(SlotLine(last, 8), (std::vector<std::string>{"16,0:8@64", "40,0:" + kEmpty + "@64"}));
  EXPECT_EQ(FramesShowing(kLoadTitle, 16, 64), menuFrames);
  EXPECT_EQ(FramesShowing("No", 16, 160), menuFrames);
}

TEST_F(ReplayTest, NegativeValuesOfAHandMadeSlotKeepTheirSign) {
  std::string bytes = SavedBytes(1);
  // The expected positions end the digits where slot 2's "2000" ends: 112 + 10 * 12 and 184 + 4 *
  // 12 both give 232, with the sign one 12-pixel step before the digits.
  PutInt(bytes, 16, -1234567890);  // a score that needs every cell
  // Words 36, 40 and 44 are the date; negative month and day print unpadded, while the cursor test
  // expects two digits for positive ones.
  PutInt(bytes, 36, -2009);
  PutInt(bytes, 40, -3);
  PutInt(bytes, 44, -5);
  folder.Write(SlotFile(1), bytes);
  RecordFrames();
  Press(kPadButton1);
  EXPECT_EQ(ReplayLoadMenu(), 0);
  const auto line = SlotLine(FrameTexts(RecordedFrames() - 1), 1);
  const std::vector<std::string> expected = {"16,0:1@64", "40,0:" + kScoreLabel + "@64", "100,0:-@64",
                                             "112,0:1234567890@64", "256,0:REPLAYER@64",
                                             "40,16:-2009/-3/-5@64"};
  EXPECT_EQ(line, expected);
}

class SlotMenuTest : public ReplayTest {
 protected:
  void SetUp() override {
    ReplayTest::SetUp();
    for (int slot = 1; slot <= kReplaySlots; ++slot) {
      // Slot n holds score n * 1000, character n - 1 and first record byte n, so slot 3 loads as
      // 3000, 2 and 3.
      CurrentGame.score = slot * 1000;
      CurrentGame.character = slot - 1;
      ReplayInputRecord[0] = uint8_t(slot);
      SavedBytes(slot);
    }
    // Scrambling after the saves lets a later load show in CurrentGame.
    ScrambleRun();
  }
};

TEST_F(SlotMenuTest, TheCursorSlotIsLitAndShowsItsDate) {
  RecordFrames();
  Press(kPadDown);
  Press(kPadDown);
  headless::QueueIdle(1);
  Press(kPadUp);
  Press(kPadUp);
  Press(kPadButton1);
  EXPECT_EQ(ReplayLoadMenu(), 0);
  // Frame 4 is the extra idle frame: two downs from "No" leave the cursor on slot 2, lit at alpha
  // 255.
  const auto& onSlot2 = FrameTexts(4);
  // The date in the ranking lists' form.
  EXPECT_EQ(SlotLine(onSlot2, 2), (std::vector<std::string>{
                                      "16,0:2@255", "40,0:" + kScoreLabel + "@255", "184,0:2000@255",
                                      "256,0:REPLAYER@255", "40,16:2009/03/05@255"}));
  // Element 2 of slot 1's line is its score at x 184, still dim.
  EXPECT_EQ(SlotLine(onSlot2, 1)[2], "184,0:1000@64");
}

// Cancel leaves either menu as "No" does, wherever the cursor is.
TEST_F(SlotMenuTest, CancelLeavesWithoutLoadingOrSaving) {
  const std::string before = folder.Read(SlotFile(2));
  CurrentGame.score = 99;
  Press(kPadDown);
  Press(kPadDown);
  Press(kPadButton2);
  RecordFrames();
  ReplaySaveMenu();
  // The presses were queued before recording began: three presses of two frames each, ending on
  // the cancel.
  EXPECT_EQ(RecordedFrames(), 6) << "left on the press, not after the menu's time";
  EXPECT_EQ(folder.Read(SlotFile(2)), before);
  Press(kPadDown);
  Press(kPadButton2);
  // Bounds the load menu to 100 more frames after its queued input.
  headless::SetFrameLimit(headless::FramesPresented() + 100);
  EXPECT_EQ(ReplayLoadMenu(), 0);
  EXPECT_EQ(CurrentGame.score, 99) << "nothing loaded";
}

TEST_F(SlotMenuTest, LoadingASlotSetsTheRunAndLeaves) {
  Press(kPadDown);
  Press(kPadDown);
  Press(kPadDown);
  // A frame with both buttons neither confirms nor cancels, so the cursor stays on slot 3 for the
  // next Button1.
  Press(kPadButton1 | kPadButton2);  // a chord is no confirm
  Press(kPadButton1);
  EXPECT_NE(ReplayLoadMenu(), 0);
  EXPECT_EQ(CurrentGame.score, 3000);
  EXPECT_EQ(CurrentGame.character, 2);
  EXPECT_EQ(ReplayInputRecord[0], 3);
  // The menu left on the confirm frame and consumed all queued input.
  EXPECT_EQ(headless::QueuedFrames(), 0);
}

TEST_F(SlotMenuTest, AFailedLoadKeepsTheMenuOpen) {
  folder.Write(SlotFile(2), "broken");
  RecordFrames();
  // Listing the slots on opening raises slot 2's notice, and this idle covers it so the presses
  // reach the menu.
  headless::QueueIdle(300);  // slot 2's notice while the menu opens
  Press(kPadDown);
  Press(kPadDown);
  Press(kPadButton1);
  headless::QueueIdle(300);  // its notice again, on loading it
  Press(kPadDown);
  // A refused slot keeps the menu open; one more down moves from slot 2 to slot 3, which loads.
  Press(kPadButton1);
  EXPECT_NE(ReplayLoadMenu(), 0);
  EXPECT_EQ(CurrentGame.score, 3000) << "slot 2 refused, slot 3 loaded";
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 600) << "on opening and on loading slot 2";
}

TEST_F(SlotMenuTest, TheSaveMenuLeftAloneClosesAfter960FramesWithoutSaving) {
  const std::string before = folder.Read(SlotFile(1));
  CurrentGame.score = 99;
  RecordFrames();
  ReplaySaveMenu();
  // With no input, the save menu runs out its 960 frames.
  EXPECT_EQ(RecordedFrames(), 960);
  EXPECT_EQ(FramesShowing(kSaveTitle, 16, 64), 960);
  EXPECT_EQ(folder.Read(SlotFile(1)), before);
}

TEST_F(SlotMenuTest, TheSaveMenuWritesTheChosenSlotAndSaysWhich) {
  CurrentGame.score = 777;
  CurrentGame.character = 6;
  Press(kPadUp);  // wraps to slot 8
  Press(kPadButton1);
  RecordFrames();
  ReplaySaveMenu();
  // ｽﾛｯﾄ 8 ﾆ ｾｰﾌﾞｼﾏｼﾀ
  EXPECT_EQ(FramesShowing("\xBD\xDB\xAF\xC4 8 \xC6 \xBE\xB0\xCC\xDE\xBC\xCF\xBC\xC0", 16, 16), 90);
  const std::string bytes = folder.Read(SlotFile(8));
  ASSERT_EQ(bytes.size(), size_t(kFileBytes));
  EXPECT_EQ(IntAt(bytes, 16), 777);
  EXPECT_EQ(IntAt(bytes, 20), 6);
  // 0x55 comes from the scramble in SetUp, showing the save writes the current record.
  EXPECT_EQ(uint8_t(bytes[52]), 0x55);
  EXPECT_EQ(IntAt(folder.Read(SlotFile(7)), 16), 7000) << "the other slots stay";
}

TEST_F(SlotMenuTest, AnUnwritableSlotShowsTheNoticeAndEndsTheMenu) {
  folder.Remove(SlotFile(1));
  // A directory at slot 1's path makes reading and writing the file fail.
  std::filesystem::create_directories(folder.Path(SlotFile(1)));
  headless::QueueIdle(300);  // slot 1's notice while the menu opens
  Press(kPadDown);
  Press(kPadButton1);
  RecordFrames();
  ReplaySaveMenu();
  EXPECT_EQ(FramesShowing(kLoadFailed, 16, 16), 600) << "listing the slot and saving into it";
  // That is 300 idle frames while listing, two presses of two frames, and 300 notice frames for
  // the failed save.
  EXPECT_EQ(RecordedFrames(), 300 + 4 + 300) << "and no word of a save";
  EXPECT_EQ(headless::QueuedFrames(), 0);
}

// A live run recorded, saved, loaded and played back reaches the same state.
class ReplayRoundTrip : public ::testing::Test {
 protected:
  static constexpr int kFrames = 900;

  // Input of frame i: weaving, shooting, sometimes the special.
  static int PadOfFrame(int i) {
    // Button1 is always held and direction flips every 40 frames. Up covers frames 0 to 24, 75 to
    // 99 and so on; down covers 60 to 119 of each 240; Button2 covers 6 frames of every 97. Frame
    // 95 therefore holds all five: right, up, down and both buttons.
    int pad = kPadButton1 | ((i / 40) % 2 ? kPadLeft : kPadRight);
    if ((i / 25) % 3 == 0) pad |= kPadUp;
    if ((i / 60) % 4 == 1) pad |= kPadDown;
    if (i % 97 > 90) pad |= kPadButton2;
    return pad;
  }

  // Runs the stage loop until the run has counted `frames` frames.
  static void RunUntil(int frames) {
    headless::SetFrameHook([frames](int) {
      // Ends the loop once the run's own counter reaches the target; the hook is cleared
      // afterwards so later loops run freely.
      if (RunFrameCounter >= frames) StageLoopEnd = 1;
    });
    RunStageLoop();
    headless::SetFrameHook(nullptr);
  }

  // As the scene sequence starts a loaded replay.
  static void StartPlayback() {
    // Playback starts from the first stage of the loaded stageSelect's sequence.
    ModeIndex = CurrentGame.stageSelect;
    CurrentStage = StageSequence[ModeIndex][0];
    ReplayPlayback = 1;
    ContinuesUsed = 1;
    CurrentGame.stagePos = 1;
    StartGame();
    PrepareStage();
  }

  StageFixture fixture_{2};
};

TEST_F(ReplayRoundTrip, SavedThenLoadedRunPlaysBackToTheSameHash) {
  CurrentGame.invulnSetting = 3;
  CurrentGame.shotPowerSetting = 1;
  fixture_.PrepareGame(1);
  // Queues three times as many pad frames as the run counts; the leftover is cleared after the run
  // so it cannot reach the playback.
  for (int i = 0; i < 3 * kFrames; ++i) headless::QueuePad(PadOfFrame(i));
  RunUntil(kFrames);
  headless::ClearInputQueue();
  const uint64_t live = WorldStateHash();
  const int frames = RunFrameCounter;
  // The loop stops at the first frame past the target, so the count may exceed kFrames; playback
  // aims for the same count.
  ASSERT_GE(frames, kFrames);
  ASSERT_EQ(SaveReplaySlot(6), 0);

  // Wiping the record and settings means playback can only match if the load restores them.
  std::memset(ReplayInputRecord, 0, sizeof ReplayInputRecord);
  CurrentGame.character = 0;
  CurrentGame.stageSelect = 0;
  CurrentGame.invulnSetting = 0;
  CurrentGame.shotPowerSetting = 0;
  ASSERT_EQ(LoadReplaySlot(6), 0);
  StartPlayback();
  RunUntil(frames);
  EXPECT_EQ(RunFrameCounter, frames);
  EXPECT_EQ(WorldStateHash(), live);

  // The hash follows the record: one changed frame is another run.
  ASSERT_EQ(LoadReplaySlot(6), 0);
  // Flipping both direction bits at the middle frame changes a single input, which must change the
  // hash.
  ReplayInputRecord[frames / 2] ^= kPadLeft | kPadRight;
  StartPlayback();
  RunUntil(frames);
  EXPECT_NE(WorldStateHash(), live);
}

}  // namespace
