// The player name: the start-up read, the word filter, and the name entry
// grid driven press by press.
#include <cstring>
#include <string>
#include <vector>

#include "records/records.h"
#include "tests/records/records_harness.h"

namespace {

class NameTest : public RecordsTest {
 protected:
  // Runs the entry from `initial` with these presses (each after a release).
  std::string Enter(const char* initial, const std::vector<int>& presses) {
    std::strcpy(PlayerName, initial);
    PlayerNameChosen = true;
    for (const int pad : presses) Press(pad);
    headless::SetFrameLimit(headless::FramesPresented() + 400);
    RunNameEntry();
    return PlayerName;
  }
};

TEST_F(NameTest, StartUpReadsTheFirstWordsOfTheNameAndAddressFiles) {
  EXPECT_STREQ(PlayerName, "TEST") << "no name file";
  EXPECT_EQ(RankingServerAddress, "");
  folder.Write("save/name.dat", "  LONGERTHAN8 second\n");
  folder.Write("save/url.txt", "http://example.test/rank/ trailing words\n");
  LoadPlayerSettings();
  EXPECT_STREQ(PlayerName, "LONGERTH");
  EXPECT_EQ(RankingServerAddress, "http://example.test/rank/");
  EXPECT_EQ(NameEntryGrid[0], '0');
  EXPECT_EQ(NameEntryGrid[10], ':');
  EXPECT_EQ(NameEntryGrid[16], '@');
  EXPECT_EQ(NameEntryGrid[42], 'Z');
  EXPECT_EQ(NameEntryGrid[43], '_');
  EXPECT_EQ(NameEntryGrid[44], 0x80);
  EXPECT_EQ(NameEntryGrid[45], 0x81);
}

TEST(NameFilter, OnlyExactWordsAreReplaced) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Nanasi"},         {"0", "Nanasi"},        {"00000000", "Nanasi"},
      {"SEX", "Nanasi"},      {"MANKO", "Nanasi"},    {"AHO", "Nanasi"},
      {"BAKA", "Nanasi"},     {"CHINKO", "Nanasi"},   {"SEXY", "SEXY"},
      {"0A", "0A"},           {"00", "00"},           {"BAKA_", "BAKA_"},
      {"ZEN", "ZEN"},
  };
  for (const auto& [name, stored] : cases) EXPECT_EQ(FilterName(name), stored) << name;
}

struct EntryCase {
  const char* what;
  const char* initial;
  std::vector<int> presses;
  const char* stored;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

constexpr int D = kPadDown, L = kPadLeft, R = kPadRight, U = kPadUp, OK = kPadButton1,
              DEL = kPadButton2;

// The stand-in name of a first start is no name of the player's: the entry
// starts empty. Once there is a name, it starts with that one.
TEST_F(NameTest, TheEntryStartsEmptyUntilThePlayerHasAName) {
  folder.Remove("save/name.dat");
  LoadPlayerSettings();
  for (const char* stored : {"M", "MM"}) {
    for (const int pad : {U, OK, D, OK}) Press(pad);
    headless::SetFrameLimit(headless::FramesPresented() + 400);
    RunNameEntry();
    EXPECT_STREQ(PlayerName, stored);
  }
  LoadPlayerSettings();  // the next start reads the name back
  EXPECT_STREQ(PlayerName, "MM");
  EXPECT_TRUE(PlayerNameChosen);
}

// The cursor starts on the end cell: row 2, column 13. Row 0 holds 0-9 and
// :;<=>?, row 1 @ and A-O, row 2 P-Z, _, delete, end.
const EntryCase kEntryCases[] = {
    {"end cell with an empty name", "", {OK}, "Nanasi"},
    {"end cell keeps the name", "KEEP", {OK}, "KEEP"},
    {"a letter then the end cell", "", {U, OK, D, OK}, "M"},
    {"spelling a refused word", "SE", {L, L, L, L, L, OK, R, R, R, R, R, OK}, "Nanasi"},
    {"a word that only begins with one", "SEX", {L, L, L, L, OK, R, R, R, R, OK}, "SEXY"},
    {"the digit 0 alone; left from column 0 of row 2 lands on the end cell", "",
     {D, R, R, R, OK, U, L, OK}, "Nanasi"},
    {"0A is kept", "0", {U, R, R, R, R, OK, D, L, L, OK}, "0A"},
    {"the eighth character finishes at once", "ABCDEFG", {U, OK}, "ABCDEFGM"},
    {"right on the end cell stays on it", "KEEP", {R, U, OK, D, OK}, "KEEPM"},
    {"up from column 14 of row 0 lands on the end cell", "UP", {D, R, U, L, OK, R, OK}, "U"},
    {"the delete button", "AB", {DEL, OK}, "A"},
    {"the delete cell, also on an empty name", "A", {L, OK, OK, OK, R, U, OK, D, OK}, "M"},
    {"a chord of a letter and delete adds nothing", "AB", {U, OK | DEL, D, OK}, "AB"},
};

class NameEntryCases : public NameTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NameEntryCases, StoresTheFilteredName) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(Enter(c.initial, c.presses), c.stored) << c.what;
  EXPECT_EQ(folder.Read("save/name.dat"), c.stored) << "written as plain text, no line break";
  // The finishing press ends the scene inside its frame, so it is still queued:
  // every earlier press was used and the entry ended on the last one.
  EXPECT_EQ(headless::QueuedFrames(), 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, NameEntryCases, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(NameTest, AHeldButtonActsOnce) {
  std::strcpy(PlayerName, "");
  Press(U);
  headless::QueueIdle(1);
  headless::QueuePad(OK, 20);
  Press(D);
  Press(OK);
  RunNameEntry();
  EXPECT_STREQ(PlayerName, "M");
}

TEST_F(NameTest, TheCellUnderTheCursorSwellsAndBrightens) {
  std::vector<std::vector<headless::DrawCall>> frames;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) { frames.push_back(draws); });
  std::strcpy(PlayerName, "AB");
  headless::QueueIdle(30);
  headless::QueuePad(OK);
  RunNameEntry();
  ASSERT_GE(frames.size(), 30u);
  auto cellAt = [](const std::vector<headless::DrawCall>& draws, int x, int y) {
    for (const headless::DrawCall& call : draws) {
      if (call.kind == headless::DrawKind::kImageRotated && call.x == x && call.y == y &&
          headless::Image(call.image).width == 32) {
        return call;
      }
    }
    ADD_FAILURE() << "no cell at " << x << "," << y;
    return headless::DrawCall{};
  };
  const int endX = 76 + 32 * 13, endY = 144 + 64;
  // Frame 1: every cell starts from 0 and is clamped up to the resting look.
  EXPECT_DOUBLE_EQ(cellAt(frames[0], endX, endY).scale, 1.0);
  EXPECT_EQ(cellAt(frames[0], endX, endY).blendParam, 128);
  EXPECT_EQ(cellAt(frames[1], endX, endY).blendParam, 144);
  EXPECT_DOUBLE_EQ(cellAt(frames[29], endX, endY).scale, 512 / 255.0);
  EXPECT_EQ(cellAt(frames[29], endX, endY).blendParam, 384);
  EXPECT_DOUBLE_EQ(cellAt(frames[29], 76, 144).scale, 1.0);
  EXPECT_EQ(cellAt(frames[29], 76, 144).blendParam, 128);
  const std::vector<TextRun> texts = TextRuns(frames[29]);
  EXPECT_EQ(RunsOf(frames[29], "\xC5\xCF\xB4\xC4\xB3\xDB\xB8").size(), 1u);  // ﾅﾏｴﾄｳﾛｸ
  const auto name = RunsOf(frames[29], "AB");
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0].x, 64);
  EXPECT_EQ(name[0].y, 64);
}

TEST_F(NameTest, AnUnwritableNameFileKeepsTheNameInMemory) {
  std::filesystem::create_directories(folder.Path("save/name.dat"));
  EXPECT_EQ(Enter("", {U, OK, D, OK}), "M");
}

}  // namespace
