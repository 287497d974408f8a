// The map compiler on faulty sources, and the six stage maps as built.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "map_codes.h"
#include "stage_map.h"

namespace maps {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string StageMapName(int stage, const char* dir, const char* pattern) {
  char name[32];
  std::snprintf(name, sizeof name, pattern, stage);
  return std::string(dir) + "/" + name;
}

// A map that passes: stage 1, one weaver, the boss on top.
std::string Minimal(const std::string& placements, int stage = 1) {
  return "stage " + std::to_string(stage) + "\nplacements\n" + placements;
}

std::string Describe(const std::vector<Diagnostic>& errors) {
  std::string s;
  for (const Diagnostic& e : errors) s += std::to_string(e.line) + ": " + e.text + "\n";
  return s;
}

TEST(StageMapCheck, AcceptsAMinimalMap) {
  EXPECT_TRUE(ParseAndCheck(Minimal("10 3 33 -\n0 3 37 -\n"), nullptr).empty());
}

struct BadCase {
  const char* what;
  std::string source;
  int line;                 // line the fault is reported on (0: the whole file)
  const char* fragment;     // part of the message
};

std::string ManyPlacements(int n) {
  std::string s = "0 3 37 -\n";
  for (int i = 1; i < n; ++i) s += std::to_string(1 + i / 8) + " " + std::to_string(i % 8) + " 33 -\n";
  return s;
}

TEST(StageMapCheck, RejectsFaultySources) {
  const BadCase cases[] = {
      {"unknown code", Minimal("10 3 33 -\n11 2 40 -\n0 3 37 -\n"), 4, "unknown placement code 40"},
      {"code from stage 3's set", Minimal("10 3 65 -\n0 3 37 -\n"), 3, "belongs to stage 3"},
      {"another stage's boss", Minimal("0 3 53 -\n"), 3, "belongs to stage 2"},
      {"257 placements", Minimal(ManyPlacements(257)), 2 + 257, "more than 256"},
      {"no boss", Minimal("10 3 33 -\n"), 0, "no boss"},
      {"boss below other placements", Minimal("10 3 37 -\n5 3 33 -\n"), 4, "after the boss"},
      {"two bosses", Minimal("10 3 37 -\n0 3 37 -\n"), 4, "second boss"},
      {"two marks in one cell", Minimal("10 3 33 -\n10 3 34 -\n0 3 37 -\n"), 4, "already holds"},
      {"parameter on a kind without one", Minimal("10 3 33 5\n0 3 37 -\n"), 3, "takes no parameter"},
      {"formation path row 2", Minimal("10 3 1 2\n0 3 37 -\n"), 3, "path row 0 or 1"},
      {"orb formation path row 4", Minimal("10 3 2 4\n0 3 37 -\n"), 3, "rows 0..3"},
      {"convoy off the road", Minimal("10 3 16 0\n0 3 37 -\n"), 3, "no road"},
      {"short grid row", "stage 1\nlayer 2\n.. .. ..\n", 3, "8 cells"},
      {"grid too short", "stage 1\nlayer 2\n.. .. .. .. .. .. .. ..\n", 0, "64"},
      {"bad cell", "stage 1\nlayer 2\n.. .. .. .. .. .. .. FF\n", 3, "bad cell"},
      {"placement outside the map", Minimal("64 3 33 -\n0 3 37 -\n"), 3, "row must be"},
      {"no stage line", "placements\n0 3 37 -\n", 0, "stage"},
  };
  for (const BadCase& c : cases) {
    std::vector<Diagnostic> errors = ParseAndCheck(c.source, nullptr);
    bool found = false;
    for (const Diagnostic& e : errors) {
      found = found || (e.line == c.line && e.text.find(c.fragment) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.what << "; got:\n" << Describe(errors);
  }
}

// A road of layer 1 along row 10 from column 0 to 4, then down column 4 to
// the given row; the convoy starts at its left end heading right.
std::string ConvoyMap(int roadEnd) {
  std::string grid = "layer 1\n";
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      bool road = (r == 10 && c <= 4) || (c == 4 && r >= 10 && r <= roadEnd);
      grid += road ? "== " : ".. ";
    }
    grid += "\n";
  }
  return "stage 1\n" + grid + "placements\n10 0 16 0\n0 3 37 -\n";
}

TEST(StageMapCheck, ConvoyRoadMustLeadOffTheScreen) {
  // Right, then down far enough to leave the screen.
  EXPECT_TRUE(ParseAndCheck(ConvoyMap(25), nullptr).empty());
  // A road that stops two cells down turns it round and back along itself.
  std::vector<Diagnostic> errors = ParseAndCheck(ConvoyMap(12), nullptr);
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  EXPECT_NE(errors[0].text.find("dead end"), std::string::npos);
}

TEST(StageMapParse, MassesJoinTheirNeighbours) {
  std::string source = "stage 1\nlayer 2\n";
  for (int r = 0; r < kMapRows; ++r) {
    if (r == 5) source += "## ## .. xx .. .. .. 2A\n";
    else if (r == 6) source += "## .. .. .. .. .. .. ..\n";
    else source += ".. .. .. .. .. .. .. ..\n";
  }
  StageMap map;
  ASSERT_TRUE(ParseAndCheck(source + "placements\n0 3 37 -\n", &map).empty());
  EXPECT_EQ(map.tiles[2][5][0], 0 + 2 + 4);  // right and below
  EXPECT_EQ(map.tiles[2][5][1], 0 + 8);      // left only
  EXPECT_EQ(map.tiles[2][6][0], 0 + 1);      // above only
  EXPECT_EQ(map.tiles[2][5][3], 16);         // a lone rock
  EXPECT_EQ(map.tiles[2][5][7], 0x2A);
  EXPECT_EQ(map.tiles[2][5][2], kEmptyCell);
  EXPECT_EQ(map.tiles[0][5][0], kEmptyCell);     // layers not given stay empty
}

TEST(StageMapCompile, LayersLandAtTheirOffsets) {
  std::string source = "stage 2\nlayer 2\n";
  for (int r = 0; r < kMapRows; ++r) source += r == 7 ? ".. .. .. 21 .. .. .. ..\n" : ".. .. .. .. .. .. .. ..\n";
  StageMap map;
  ASSERT_TRUE(ParseAndCheck(source + "placements\n30 6 1 1\n0 2 53 -\n", &map).empty());
  std::vector<uint8_t> fmf = CompileFmf(map);
  ASSERT_EQ(fmf.size(), 20u + 2560u);
  auto at = [&](int layer, int r, int c) { return fmf[20 + layer * 512 + r * 8 + c]; };
  EXPECT_EQ(at(2, 7, 3), 0x21);
  EXPECT_EQ(at(0, 7, 3), 255);
  EXPECT_EQ(at(3, 30, 6), 1);
  EXPECT_EQ(at(4, 30, 6), 1);
  EXPECT_EQ(at(3, 0, 2), 53);
  EXPECT_EQ(at(4, 0, 2), 255);
  EXPECT_EQ(at(3, 30, 5), 255);
}

class RealMap : public ::testing::TestWithParam<int> {};

TEST_P(RealMap, PassesAndCompilesAsBuilt) {
  const int stage = GetParam();
  StageMap map;
  std::vector<Diagnostic> errors =
      ParseAndCheck(ReadText(StageMapName(stage, STAGE_MAPS_SOURCE_DIR, "stage_%02d.map")), &map);
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  EXPECT_EQ(map.stage, stage);

  const std::string built = ReadText(StageMapName(stage, STAGE_MAPS_DATA_DIR, "map_%02d.fmf"));
  ASSERT_EQ(built.size(), size_t(kMapFileBytes));
  std::vector<uint8_t> fmf = CompileFmf(map);
  EXPECT_TRUE(std::equal(fmf.begin(), fmf.end(), reinterpret_cast<const uint8_t*>(built.data())))
      << "the built map is out of date";

  // The stage is paced: the boss comes last from the top row, the midboss
  // somewhere in the middle third, and nothing is wasted in the rows that
  // are already due when the stage starts.
  std::vector<Placement> order = PlayOrder(map);
  EXPECT_EQ(order.back().code, BossCode(stage));
  EXPECT_LE(order.back().row, 1);
  int midbosses = 0;
  for (const Placement& p : order) {
    if (FindMapCode(p.code)->role == kMidbossCode) {
      ++midbosses;
      EXPECT_GE(p.row, 18);
      EXPECT_LE(p.row, 36);
    }
    EXPECT_LE(p.row, 54) << "line " << p.line;
  }
  EXPECT_EQ(midbosses, 1);

  // No cover where the midboss and the boss fight: bullets cannot start
  // under a cover tile, so cover there would silence their volleys. The map
  // stops with the rows below the fighter's own row on screen.
  auto coverFree = [&](int first, int last) {
    for (int r = first; r <= last; ++r) {
      for (int c = 0; c < kMapColumns; ++c) {
        EXPECT_EQ(map.tiles[2][r][c], kEmptyCell) << "cover at row " << r << ", column " << c;
      }
    }
  };
  coverFree(0, 7);
  for (const Placement& p : order) {
    if (FindMapCode(p.code)->role == kMidbossCode) coverFree(p.row + 1, p.row + 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, RealMap, ::testing::Range(1, 7));

TEST(RealMaps, GrowHarderStageByStage) {
  size_t previous = 0;
  for (int stage = 1; stage <= 6; ++stage) {
    StageMap map;
    ParseAndCheck(ReadText(StageMapName(stage, STAGE_MAPS_SOURCE_DIR, "stage_%02d.map")), &map);
    EXPECT_GT(map.placements.size(), previous) << "stage " << stage;
    previous = map.placements.size();
  }
}

}  // namespace
}  // namespace maps
