// The shop: what it lists, how it scrolls and colours the rows, purchases
// and refusals, and what it says and saves on the way in and out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "frontend/scenes.h"
#include "frontend/shop_catalogue.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"
#include "stage/world_state.h"
#include "tests/frontend_scenes/scene_harness.h"

namespace {

using headless::DrawCall;

// Raw pad bits that Press queues as a one-frame pad state to move the cursor.
constexpr int kDown = 0x1, kUp = 0x8;
constexpr const char* kDecision = "sound\\wav_btn_01.wav";
constexpr const char* kCursorSound = "sound\\wav_cursol.wav";
constexpr const char* kRefusedSound = "sound\\wav_hit.wav";
// Text colours for a normal row, an owned row and a row priced above the money.
const uint32_t kWhite = 0xFFFFFF, kYellow = 0xFFFF88, kGrey = 0x888888;

struct Row {
  std::string name;
  std::string price;
  int y;
  uint32_t colour;
};

class ShopTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Rows are rebuilt on each frame, so they hold the last frame's list. A price at x 380 joins
    // the row drawn just before it. Text at (32, 64) is the too-dear message, and its frames are
    // counted.
    WatchFrames([this](int, const std::vector<DrawCall>& draws) {
      rows.clear();
      cursorY = -1;
      for (const DrawCall& d : draws) {
        if (d.kind != headless::DrawKind::kText) continue;
        if (d.x == 60) rows.push_back({d.text, "", d.y, d.colour});
        if (d.x == 380 && !rows.empty()) rows.back().price = d.text;
        // The y range keeps the cursor apart from the description, which is also drawn at x 36 but
        // at y 360.
        if (d.x == 36 && d.y >= 128 && d.y <= 296) cursorY = d.y;
        if (d.x == 32 && d.y == 32) money = d.text;
        if (d.x == 32 && d.y == 64) ++framesSayingShort;
        if (d.x == 36 && d.y == 360) description = d.text;
      }
    });
    headless::QueueIdle(1);
  }

  void Press(int bits) {
    headless::QueuePad(bits, 1);
    headless::QueueIdle(1);
  }

  // Runs the shop with the presses queued so far, then leaves it.
  void Visit() {
    // Leaving is queued last, so every press queued earlier is handled first.
    Press(ButtonMap[2]);
    ShopScreen();
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Row& r : rows) names.push_back(r.name);
    return names;
  }

  std::vector<Row> rows;
  int cursorY = -1;
  std::string money, description;
  int framesSayingShort = 0;
};

const char* Name(int item) { return ShopCatalogue[item].name; }

TEST_F(ShopTest, TheDefaultShopListsThirteenItemsEightAtATime) {
  ShopState(kMoneyItem) = 100;
  Visit();
  EXPECT_EQ(Names(), (std::vector<std::string>{Name(2), Name(3), Name(4), Name(16), Name(17), Name(18),
                                               Name(19), Name(20)}));
  EXPECT_EQ(rows[0].price, "   5");
  EXPECT_EQ(rows[1].price, "  20");
  EXPECT_EQ(rows[2].price, "  50");
  // Rows are 24 apart from y 128, so the eighth is at 296.
  for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].y, 128 + 24 * int(k));
  EXPECT_EQ(cursorY, 128);
  EXPECT_EQ(rows[3].colour, kYellow) << "the title song is owned";
  EXPECT_EQ(rows[0].colour, kWhite) << "levels never show as owned";
  // The first line of the description is cut to 44 bytes.
  EXPECT_EQ(description, std::string(ShopCatalogue[2].description).substr(0, 44)) << "22 characters a line";
  EXPECT_EQ(money, "\x8F\x8A\x8E\x9D\x8B\xE0 \x81\x8F    100");

  // Twelve steps down reach the last entry; the list then shows its end.
  for (int i = 0; i < 13; ++i) Press(kDown);
  headless::ClearSoundLog();
  Visit();
  EXPECT_EQ(PlaysOf(kCursorSound), 12) << "down on the last entry does nothing";
  EXPECT_EQ(Names(), (std::vector<std::string>{Name(18), Name(19), Name(20), Name(22), Name(23), Name(24),
                                               Name(32), Name(33)}));
  EXPECT_EQ(cursorY, 296);
  EXPECT_EQ(rows[6].colour, kYellow);
  EXPECT_EQ(rows[7].colour, kYellow);
}

// With 9 yen the 5-yen row stays white and the 20-yen row turns grey. The owned title song also
// turns grey, because the price check takes precedence over ownership.
TEST_F(ShopTest, RowsTurnGreyWhenThePriceIsAboveTheMoney) {
  ShopState(kMoneyItem) = 9;
  Visit();
  EXPECT_EQ(rows[0].colour, kWhite) << "5 yen";
  EXPECT_EQ(rows[1].colour, kGrey) << "20 yen";
  EXPECT_EQ(rows[3].colour, kGrey) << "grey wins over owned";
}

TEST_F(ShopTest, InvincibilityCanBeBoughtTwiceWith25Yen) {
  ShopState(kMoneyItem) = 25;
  // Three presses at 25 yen: the first costs 5 and the second 10, which leaves 10. The third is
  // refused because the price is now 15.
  for (int i = 0; i < 3; ++i) Press(ButtonMap[1]);
  headless::ClearSoundLog();
  Visit();
  EXPECT_EQ(ShopState(kItemInvincibleTime), 7);
  EXPECT_EQ(ShopState(kMoneyItem), 10);
  EXPECT_EQ(ShopCatalogue[kItemInvincibleTime].price, 15);
  EXPECT_EQ(rows[0].price, "  15");
  EXPECT_EQ(PlaysOf(kDecision), 2 + 1) << "two purchases and the way out";
  EXPECT_EQ(PlaysOf(kRefusedSound), 1) << "the third: 10 yen left for 15";
}

// An owned item refuses silently; one the money does not cover says so, with
// a sound and a word that stays a moment.
TEST_F(ShopTest, BoughtItemsRefuseSilentlyTooDearOnesSaySo) {
  struct Case {
    const char* name;
    int downs;
    int money;
    int item;
    bool tooDear;
  };
  // The downs pick the row: 3 reaches the owned title song (item 16) and 2 reaches item 4 at 50
  // yen.
  const Case cases[] = {
      {"the owned title song", 3, 100, 16, false},
      {"screenshots for 50 yen with 49", 2, 49, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDefaultConfig();
    ShopState(kMoneyItem) = c.money;
    const int32_t state = ShopState(c.item);
    for (int i = 0; i < c.downs; ++i) Press(kDown);
    Press(ButtonMap[1]);
    Press(ButtonMap[1] | ButtonMap[3]);  // a chord is no confirm either
    // The 100 idle frames outlast the 90 frames the too-dear message stays, so its whole run is
    // counted before leaving.
    headless::QueueIdle(100);
    headless::ClearSoundLog();
    framesSayingShort = 0;
    Visit();
    EXPECT_EQ(ShopState(c.item), state);
    EXPECT_EQ(ShopState(kMoneyItem), c.money);
    EXPECT_EQ(PlaysOf(kDecision), 1) << "only the way out";
    EXPECT_EQ(PlaysOf(kRefusedSound), c.tooDear ? 1 : 0);
    EXPECT_EQ(framesSayingShort, c.tooDear ? 90 : 0);
  }
}

TEST_F(ShopTest, ABoughtItemIsOwnedForGoodAndSaved) {
  ShopState(kMoneyItem) = 60;
  // Three Downs and one Up end on row 2, which is item 4. The second press finds it owned, so only
  // one 50-yen purchase is made.
  for (int i = 0; i < 3; ++i) Press(kDown);
  Press(kUp);
  Press(ButtonMap[1]);  // item 4, 50 yen
  Press(ButtonMap[1]);
  Visit();
  EXPECT_EQ(ShopState(kItemScreenshots), 2);
  EXPECT_EQ(ShopState(kMoneyItem), 10);
  const std::string saved = folder.Read("save/config.dat");
  ASSERT_EQ(saved.size(), 424u);
  int32_t state = 0;
  std::memcpy(&state, saved.data() + 4 * (kShopStateBase + int(kItemScreenshots)), 4);
  EXPECT_EQ(state, 2);
}

TEST_F(ShopTest, GreetingsSongAndFontOnTheWayInAndOut) {
  Visit();
  const auto& log = headless::SoundLog();
  std::vector<std::string> plays;
  for (const headless::SoundCall& call : log) {
    if (call.op == headless::SoundOp::kPlay) plays.push_back(call.path);
  }
  // Entering plays the shop song and then the greeting. Leaving plays the decision sound and then
  // the thanks.
  EXPECT_EQ(plays, (std::vector<std::string>{"sound\\qevm_shop.ogg", "sound\\wav_irassyai.wav", kDecision,
                                             "sound\\wav_arigatou.wav"}));
  EXPECT_EQ(headless::Window().fontSize, 24);
}

TEST_F(ShopTest, TheDebugButtonAddsMoneyOnlyInDebugMode) {
  for (const int debug : {0, 1}) {
    DebugMode = debug;
    ShopState(kMoneyItem) = 0;
    // Button bit 0x800 is held for 3 frames. That adds 30 only while DebugMode is 1, and the money
    // is reset to 0 for each pass.
    headless::QueuePad(0x800, 3);
    headless::QueueIdle(1);
    Visit();
    EXPECT_EQ(ShopState(kMoneyItem), debug ? 30 : 0);
  }
}

}  // namespace
