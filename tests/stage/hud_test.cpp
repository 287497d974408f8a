// The heads-up display and the generic pool drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "core/asset_tables.h"
#include "core/bitmap_font.h"
#include "platform/headless/headless_kit.h"
#include "stage/hud.h"
#include "stage/player.h"
#include "stage/pools.h"
#include "stage/world_state.h"
#include "tests/stage/stage_fixture.h"

namespace {

using headless::DrawCall;

// Starts a game as character 0 and installs distinct fixture images for the eight gauge cells, the
// eight power marks and the ship, so each draw can be told apart by its handle. The draw log is
// then cleared so only DrawFrame's calls remain.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture_.PrepareGame(0);
    for (int i = 0; i < 8; ++i) {
      GaugeImages.cells[i] = FixtureImage(16, 16);
      GaugeImages.marks[i] = FixtureImage(8, 8);
    }
    shipImage_ = FixtureImage(32, 48);
    headless::ClearDraws();
  }
  void TearDown() override {
    // Resets GaugeImages so the fixture handles do not stay in the global set after the test.
    GaugeImages = GaugeImageSet{};
  }
  // Draws of the frame whose image is one of the given handles.
  std::vector<DrawCall> DrawsOf(const int32_t* handles, int count, int y) {
    // Keeps only draws at exactly this y whose image is one of the handles, in the order they were
    // logged.
    std::vector<DrawCall> found;
    for (const DrawCall& d : headless::Draws()) {
      if (d.y == y && std::find(handles, handles + count, d.image) != handles + count) {
        found.push_back(d);
      }
    }
    return found;
  }
  StageFixture fixture_;
  int shipImage_ = 0;
};

// With 23 lives the gauge row at y 64 holds five cell draws: two at scale 2 followed by three at
// scale 1. The assertions pin the x of the first and last small icons.
TEST_F(HudTest, TwentyThreeLivesShowTwoBigAndThreeSmallIcons) {
  Players(PlayerField::kHealth, ActivePlayer) = 23;
  DrawFrame();
  const auto icons = DrawsOf(GaugeImages.cells, 8, 64);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons[0].scale, 2.0);
  EXPECT_EQ(icons[1].scale, 2.0);
  EXPECT_EQ(icons[2].scale, 1.0);
  EXPECT_EQ(icons[2].x, 548 + 16);
  EXPECT_EQ(icons[4].x, 548 + 16 + 16);
}

// Power 0 yields one mark and power 7 yields eight, all on row y 173.
TEST_F(HudTest, PowerShowsOneMarkMoreThanItsLevel) {
  for (const int power : {0, 7}) {
    headless::ClearDraws();
    CurrentGame.power = power;
    DrawFrame();
    EXPECT_EQ(DrawsOf(GaugeImages.marks, 8, 173).size(), size_t(power + 1));
  }
}

// kY is stored in 1/1024 pixel units, so dividing by 1024 gives the pixel row the ship is drawn
// on.
TEST_F(HudTest, TheShipIsHiddenForTheLast96FramesOfTheCountdown) {
  Players(kImage, ActivePlayer) = shipImage_;
  const int32_t ship[1] = {shipImage_};
  const int y = Players(kY, ActivePlayer) / 1024;
  // At a countdown of 31 the ship is still drawn; at 32 it is not.
  CurrentGame.gameOverCount = 31;
  DrawFrame();
  EXPECT_EQ(DrawsOf(ship, 1, y).size(), 1u);
  headless::ClearDraws();
  CurrentGame.gameOverCount = 32;
  // Three lives make the gauge check below tell a drawn HUD from a missing one.
  Players(PlayerField::kHealth, ActivePlayer) = 3;
  DrawFrame();
  EXPECT_TRUE(DrawsOf(ship, 1, y).empty());
  EXPECT_EQ(DrawsOf(GaugeImages.cells, 8, 64).size(), 3u) << "the HUD stays";
}

TEST_F(HudTest, AFreshHitFlashesRedAndTheBlendFollowsTheSlot) {
  // Clears the item pool so the five slots set below are the only ones drawn.
  ResetPool(ItemPool);
  struct Case {
    int blend, hitFlash, alpha;
    int mode, param, green;
  };
  // Blend slot 0 gives alpha and slot 1 gives add, both with the slot's alpha as the parameter.
  // Slot 2 gives subtract and slot 3 gives multiply, both with parameter 255. Slot 7 falls back to
  // alpha. Hit flash values 62 and 64 draw with green 0 and 61 does not, so 62 is the lowest flash
  // value that tints.
  const Case cases[] = {{0, 0, 100, kBlendAlpha, 100, 255}, {1, 0, 90, kBlendAdd, 90, 255},
                        {2, 62, 90, kBlendSub, 255, 0},     {3, 61, 90, kBlendMul, 255, 255},
                        {7, 64, 80, kBlendAlpha, 80, 0}};
  const PoolView<DrawField> drawn(ItemPool);
  for (int i = 0; i < 5; ++i) {
    // Each item is placed one pixel lower than the last (100 to 104 px, in 1/1024 units), so draw
    // order and slot order can be matched.
    drawn.Set(i, {{kState, 2},
                  {kImage, shipImage_},
                  {kY, (100 + i) * 1024},
                  {kScale, 0x10000},
                  {DrawField::kBlend, cases[i].blend},
                  {DrawField::kHitFlash, cases[i].hitFlash},
                  {kAlpha, cases[i].alpha}});
  }
  DrawPool(ItemPool);
  const auto& draws = headless::Draws();
  // Exactly one draw per live slot, logged in slot order.
  ASSERT_EQ(draws.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(draws[i].blendMode, cases[i].mode) << i;
    EXPECT_EQ(draws[i].blendParam, cases[i].param) << i;
    EXPECT_EQ(draws[i].green, cases[i].green) << i;
    EXPECT_EQ(draws[i].y, 100 + i);
  }
}

TEST_F(HudTest, BarrierShrinksAsTheInvulnerabilityRunsOut) {
  int32_t barrier[8];
  // The eight EffectSpriteTable entries starting at 32 * 16 get fixture images so the barrier's
  // draw can be found; they are zeroed at the end.
  for (int i = 0; i < 8; ++i) barrier[i] = EffectSpriteTable[32 * 16 + i] = FixtureImage(128, 128);
  const int y = Players(kY, ActivePlayer) / 1024;
  // With 400 frames of invulnerability left, the barrier is drawn additively at scale about 1.5
  // with parameter 255. With 4 frames left, the scale drops to about 0.51 and the parameter to
  // 128.
  CurrentGame.invulnTimer = 400;
  DrawFrame();
  auto draws = DrawsOf(barrier, 8, y);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].scale, 1.5, 0.01);
  EXPECT_EQ(draws[0].blendMode, kBlendAdd);
  EXPECT_EQ(draws[0].blendParam, 255);
  headless::ClearDraws();
  CurrentGame.invulnTimer = 4;
  DrawFrame();
  draws = DrawsOf(barrier, 8, y);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].scale, 0.51, 0.01);
  EXPECT_EQ(draws[0].blendParam, 128);
  // Clears the barrier entries again so no fixture handle is left in the shared table.
  for (int i = 0; i < 8; ++i) EffectSpriteTable[32 * 16 + i] = 0;
}

}  // namespace

// The hint under the left panel must name the control the stage loop reads
// for fast forward (pad bit 0x40: the C key, the pad's X button), fit in the
// panel, and use only glyphs the bitmap font has.
TEST(HudReplayHint, NamesTheFastForwardControlInsideThePanel) {
  StageFixture fixture;
  fixture.PrepareGame(0);
  std::map<int, char> codeOf;
  // Every code from 0x21 to 0xDF gets its own glyph image, except 0x7F to 0xA0. codeOf maps each
  // handle back to its character so the drawn text can be rebuilt.
  for (int code = 0x21; code < 0xE0; ++code) {  // spaces leave no trace
    if (code >= 0x7F && code < 0xA1) continue;  // no glyph: drawing it shows a gap
    FontGlyphTable[code] = FixtureImage(8, 16);
    codeOf[FontGlyphTable[code]] = static_cast<char>(code);
  }
  // Playback is switched on only for this one frame, which is when the hint is drawn.
  ReplayPlayback = 1;
  headless::ClearDraws();
  DrawFrame();
  ReplayPlayback = 0;
  std::map<int, std::string> lines;  // by glyph centre y: text in x order
  for (const DrawCall& d : headless::Draws()) {
    auto glyph = codeOf.find(d.image);
    // Only font glyphs inside the 32-pixel band from y 432 are counted. x + 4 is taken as the
    // right edge of an 8-pixel-wide glyph drawn about its centre.
    if (glyph == codeOf.end() || d.y < 432 || d.y >= 432 + 32) continue;
    EXPECT_LE(d.x + 4, 120) << "glyph '" << glyph->second << "' leaves the side panel";
    // Characters are appended in draw order, so each line's text relies on glyphs being drawn left
    // to right.
    lines[d.y] += glyph->second;
  }
  // Zeroes the font table so the fixture handles are not left behind for other tests.
  std::fill(std::begin(FontGlyphTable), std::end(FontGlyphTable), 0);
  // The hint must produce exactly two rows. The first names the C key and the X button and must
  // not mention button 2. The second must equal a fixed byte string.
  ASSERT_EQ(lines.size(), 2u);
  const std::string first = lines.begin()->second;
  EXPECT_NE(first.find('C'), std::string::npos) << "the key";
  EXPECT_NE(first.find('X'), std::string::npos) << "the pad button";
  EXPECT_EQ(first.find('2'), std::string::npos) << "button 2 is the special attack";
  EXPECT_EQ(lines.rbegin()->second, "\xc3\xde\xca\xd4\xb5\xb8\xd8") << "fast forward";
}
