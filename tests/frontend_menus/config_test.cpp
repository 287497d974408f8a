#include <gtest/gtest.h>

#include "core/frame_service.h"
#include "frontend/config_menu.h"
#include "frontend/key_config.h"
#include "frontend/shop_catalogue.h"
#include "platform/common/settings_store.h"
#include "tests/frontend_menus/menu_harness.h"

namespace {

constexpr int kShot = 0x10;
constexpr int kSlow = 0x20;
constexpr int kDown = 0x1;
constexpr int kLeft = 0x2;
constexpr int kRight = 0x4;
constexpr int kUp = 0x8;

// Help lines (first bytes) that tell which row the cursor is on.
const std::string kSeVolumeHelp = "\x8C\xF8\x89\xCA\x89\xB9";     // 効果音
const std::string kBackHelp = "\x83\x5E\x83\x43\x83\x67\x83\x8B";  // タイトル
const std::string kScreenshotHelp = "\x83\x7B\x83\x5E\x83\x93\x82\x55";  // ボタン６

class ConfigMenuTest : public MenuSceneTest {
 protected:
  void Press(int pad) {
    headless::QueuePad(pad);
    headless::QueuePad(0);
  }
  void PressTimes(int pad, int times) {
    for (int i = 0; i < times; ++i) Press(pad);
  }
  // Runs the menu on the queued presses, then cancel; keeps each frame's
  // help line and row labels.
  void RunMenu() {
    headless::QueuePad(kSlow);
    help.clear();
    rows.clear();
    WatchFrames([this](int, const std::vector<headless::DrawCall>& draws) {
      const auto texts = SystemTexts(draws);
      help.push_back(texts.empty() ? "" : texts[0]);
      rows.push_back(0);
      for (const TextRun& run : TextRuns(draws)) {
        if (run.cellWidth == 16 && run.x == 64 && run.y >= 64 && run.y < 384) ++rows.back();
      }
    });
    ConfigMenu();
  }
  // As a restart does: the settings file is read again.
  void Restart() { ForgetSettings(); }
  std::vector<std::string> help;
  std::vector<int> rows;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST_F(ConfigMenuTest, RowsFollowTheShopAndTheCursorWraps) {
  struct RowCase {
    std::vector<int> bought;
    int rows;
  };
  const RowCase cases[] = {{{}, 11}, {{4}, 12}, {{0, 1, 4}, 14}, {{0}, 12}};
  for (const RowCase& c : cases) {
    SetDefaultConfig();
    ShopState(4) = 1;  // on sale is not bought
    for (int item : c.bought) ShopState(item) = 2;
    headless::QueuePad(0);
    Press(kUp);    // from the first row to the last
    Press(kDown);  // and back
    RunMenu();
    ASSERT_GE(help.size(), 5u);
    EXPECT_EQ(rows[0], c.rows);
    EXPECT_TRUE(StartsWith(help[0], kSeVolumeHelp));
    EXPECT_TRUE(StartsWith(help[2], kBackHelp)) << c.rows << " rows";
    EXPECT_TRUE(StartsWith(help[4], kSeVolumeHelp));
  }
  // With the screenshot item the sixth row is the screenshot mode.
  SetDefaultConfig();
  ShopState(4) = 2;
  headless::QueuePad(0);
  PressTimes(kDown, 5);
  RunMenu();
  EXPECT_TRUE(StartsWith(help[10], kScreenshotHelp));
}

// The explanation under the rows uses the width of the screen: an English
// one breaks its lines near the right edge, not at two thirds of it.
TEST_F(ConfigMenuTest, TheHelpLinesRunToTheRightOfTheScreen) {
  SetLanguage(kLanguageEnglish);
  SetDefaultConfig();
  ShopState(4) = 2;
  headless::QueuePad(0);
  PressTimes(kDown, 5);  // the screenshot row: the longest explanation
  std::vector<std::string> lines;
  headless::QueuePad(kSlow);
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) { lines = SystemTexts(draws); });
  ConfigMenu();
  SetLanguage(kLanguageJapanese);
  ASSERT_GE(lines.size(), 1u);
  SetFontSize(16);
  const int right = 64 + GetTextWidth(lines[0].c_str(), int(lines[0].size()));
  EXPECT_GT(right, 540) << lines[0];
  EXPECT_LE(right, 640) << lines[0];
}

// One setting row: where it is with items 0, 1 and 4 bought, the word it
// edits, its start value and the values after each press.
struct SettingCase {
  const char* what;
  int row;
  int word;
  int start;
  int pad;
  std::vector<int> values;
};

TEST_F(ConfigMenuTest, LeftAndRightWrapEverySetting) {
  const SettingCase cases[] = {
      {"effect volume up wraps to 0", 0, kSeVolume, 56, kRight, {60, 0, 4}},
      {"effect volume down wraps to 60", 0, kSeVolume, 4, kLeft, {0, 60, 56}},
      {"music volume", 1, kBgmVolume, 60, kRight, {0}},
      {"screenshot mode", 5, kScreenshotMode, 0, kRight, {1, 2, 0}},
      {"screenshot mode back", 5, kScreenshotMode, 0, kLeft, {2, 1, 0}},
      {"enemy gauge", 6, kEnemyGaugeOn, 0, kLeft, {1, 0}},
      {"invincibility at level 5", 7, kInvincibleSetting, 0, kRight, {1, 2, 3, 4, 0}},
      {"invincibility down", 7, kInvincibleSetting, 0, kLeft, {4, 3}},
      {"shot power at level 3", 8, kShotPowerSetting, 0, kRight, {1, 0, 1}},
      {"shot power down", 8, kShotPowerSetting, 0, kLeft, {1, 0}},
      {"score table", 9, kScoreTableOn, 1, kRight, {0, 1}},
      {"a damaged gauge value comes back to 0 or 1", 6, kEnemyGaugeOn, 7, kRight, {0}},
      {"key configuration ignores left and right", 2, kSeVolume, 16, kRight, {16}},
  };
  for (const SettingCase& c : cases) {
    SetDefaultConfig();
    for (int item : {0, 1, 4}) ShopState(item) = 2;
    ConfigRecord[c.word] = c.start;
    headless::QueuePad(0);
    PressTimes(kDown, c.row);
    std::vector<int> seen;
    for (size_t i = 0; i < c.values.size(); ++i) Press(c.pad);
    headless::QueuePad(kSlow);
    WatchFrames([&](int, const std::vector<headless::DrawCall>&) {
      if (seen.empty() || seen.back() != ConfigRecord[c.word]) seen.push_back(ConfigRecord[c.word]);
    });
    ConfigMenu();
    seen.erase(seen.begin());  // the start value
    if (c.values.size() == 1 && c.values[0] == c.start) {
      EXPECT_TRUE(seen.empty()) << c.what;
    } else {
      EXPECT_EQ(seen, c.values) << c.what;
    }
  }
}

TEST_F(ConfigMenuTest, VolumeChangesAreAppliedAtOnceAndSavedOnLeaving) {
  ConfigRecord[kSeVolume] = 60;
  headless::QueuePad(0);
  Press(kRight);
  RunMenu();
  EXPECT_EQ(ConfigRecord[kSeVolume], 0);
  EXPECT_EQ(headless::SoundVolume(CursorSound), 0);
  const std::string saved = folder.Read("save/config.dat");
  ASSERT_EQ(saved.size(), 424u);
  EXPECT_EQ(saved.substr(0, 4), std::string(4, '\0'));
  // Shown as the volume divided by 4 in font 0, right-aligned at 224.
  ConfigRecord[kBgmVolume] = 44;
  std::vector<TextRun> shown;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (shown.empty()) shown = RunsOf(draws, "11");
  });
  headless::QueuePad(0);
  headless::QueuePad(kSlow);
  ConfigMenu();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 224 + 2 * 8);
  EXPECT_EQ(shown[0].y, 80);
}

TEST_F(ConfigMenuTest, ResetsOfTheOptionsAndOfAllData) {
  auto prepare = [] {
    SetDefaultConfig();
    ShopState(kMoneyItem) = 500;
    ShopState(0) = 2;
    ConfigRecord[kEnemyGaugeOn] = 1;
    ConfigRecord[kSeVolume] = 60;
    ConfigRecord[kPlayCount] = 9;
  };
  // Rows with item 0 bought: ..., 29 at 8, 30 at 9.
  prepare();
  headless::QueuePad(0);
  PressTimes(kDown, 8);
  headless::QueuePad(kShot);
  headless::QueuePad(0);
  RunMenu();
  EXPECT_EQ(ConfigRecord[kEnemyGaugeOn], 0);
  EXPECT_EQ(ConfigRecord[kSeVolume], 16);
  EXPECT_EQ(headless::SoundVolume(ButtonSound), 16);
  EXPECT_EQ(ShopState(kMoneyItem), 500);
  EXPECT_EQ(ConfigRecord[kPlayCount], 9);

  prepare();
  ApplyVolumes();
  headless::QueuePad(0);
  PressTimes(kDown, 9);
  headless::QueuePad(kShot);
  headless::QueuePad(0);
  RunMenu();
  EXPECT_EQ(ShopState(kMoneyItem), 0);
  EXPECT_EQ(ShopState(0), 0);
  EXPECT_EQ(ConfigRecord[kPlayCount], 0);
  EXPECT_EQ(headless::SoundVolume(ButtonSound), 60) << "the volumes in force stay until applied";
}

TEST_F(ConfigMenuTest, ScreenModeSwitchesReloadEveryPicture) {
  LoadGameImages();
  const int imagesBefore = headless::LiveImageCount();
  const int changesBefore = PictureReloads;
  // Per presented frame: the window flag, the labels drawn and whether the
  // background drawn was a live picture.
  struct Seen {
    int windowed, labels, liveWalls;
  };
  std::vector<Seen> seen;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    Seen s{headless::Window().windowed, 0, 0};
    for (const TextRun& run : TextRuns(draws)) s.labels += run.x == 64 && run.y >= 64 && run.y < 384;
    for (const auto& call : DrawsOf(draws, "data\\wall.bmp")) s.liveWalls += headless::Image(call.image).live;
    seen.push_back(s);
  });
  ASSERT_EQ(headless::Window().windowed, 0);
  headless::QueuePad(0);
  PressTimes(kDown, 3);
  headless::QueuePad(kShot);  // window (frame 7)
  headless::QueuePad(0);
  Press(kDown);
  headless::QueuePad(kShot);  // full screen (frame 11)
  headless::QueuePad(0);
  headless::QueuePad(kSlow);
  ConfigMenu();
  ASSERT_EQ(seen.size(), 14u);
  EXPECT_EQ(seen[6].windowed, 0);
  EXPECT_EQ(seen[7].windowed, 1);
  EXPECT_EQ(seen[11].windowed, 0);
  EXPECT_EQ(headless::Window().resizable, 1);
  EXPECT_EQ(headless::Window().width, 640);
  EXPECT_EQ(headless::Window().clipX2, 640);
  EXPECT_EQ(PictureReloads, changesBefore + 2);
  // The frames after each switch show the rows in the reloaded fonts on the
  // reloaded background; leaving releases the background as before.
  for (int f : {0, 8, 12, 13}) {
    EXPECT_EQ(seen[f].labels, 11) << "frame " << f;
    EXPECT_EQ(seen[f].liveWalls, 1) << "frame " << f;
  }
  EXPECT_EQ(headless::LiveImageCount(), imagesBefore);
}

// The language row, last before "back": left, right and confirm each switch
// to the other language. The menu redraws in it at once, on the pictures of
// that language; the choice is stored for the next start, and config.dat is
// the same bytes whatever the language.
TEST_F(ConfigMenuTest, TheLanguageRowSwitchesAtOnceAndLeavesConfigDatAlone) {
  constexpr int kLanguageRow = 9;  // with nothing bought
  folder.WriteBmp("data/en/wall.bmp", 320, 240);
  LoadGameImages();
  SetDefaultConfig();
  headless::QueuePad(0);
  RunMenu();
  const std::string configBefore = folder.Read("save/config.dat");
  ASSERT_EQ(configBefore.size(), 424u);

  struct SwitchCase {
    int pad;
    KitLanguage after;
    const char* title;
    int wallWidth;  // the background: data\en\wall.bmp is narrower
  };
  const SwitchCase cases[] = {
      {kRight, kLanguageEnglish, "CONFIG", 320},
      {kShot, kLanguageJapanese, "\xBA\xDD\xCC\xA8\xB8\xDE", 640},
      {kLeft, kLanguageEnglish, "CONFIG", 320},
  };
  for (const SwitchCase& c : cases) {
    const int reloads = PictureReloads;
    headless::QueuePad(0);
    PressTimes(kDown, kLanguageRow);
    Press(c.pad);
    headless::QueuePad(kSlow);
    // The last frame, drawn after the switch: its title and the width of
    // its background (a picture is forgotten once released).
    bool titled = false;
    int wallWidth = 0;
    WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
      titled = RunsOf(draws, c.title).size() == 1;
      const auto walls = DrawsOf(draws, "data\\wall.bmp");
      wallWidth = walls.size() == 1 ? headless::Image(walls[0].image).width : 0;
    });
    ConfigMenu();
    EXPECT_EQ(GetLanguage(), c.after) << c.title;
    EXPECT_TRUE(titled) << c.title;
    EXPECT_EQ(wallWidth, c.wallWidth) << c.title;
    EXPECT_EQ(PictureReloads, reloads + 1);
    Restart();
    EXPECT_EQ(ChosenLanguage(), c.after) << "stored for the next start";
    EXPECT_EQ(folder.Read("save/config.dat"), configBefore) << c.title;
  }
  SetLanguage(kLanguageJapanese);
}

// The tables that keep texts follow a switch: the music mode's titles and the
// shop's items.
TEST_F(ConfigMenuTest, ASwitchNamesTheSongsAndShopItemsAgain) {
  BuildShopCatalogue();
  const int song = kStage1Song;
  const std::string japaneseSong = MusicTable[song].title;
  headless::QueuePad(0);
  PressTimes(kDown, 9);
  Press(kRight);
  RunMenu();
  ASSERT_EQ(GetLanguage(), kLanguageEnglish);
  EXPECT_STREQ(MusicTable[song].title, "Stage 1 song");
  EXPECT_STREQ(ShopCatalogue[kItemFirstSong + 9].name, "Stage 1 song");
  EXPECT_STREQ(ShopCatalogue[kItemScoreAttack].name, "Score attack");
  SetLanguage(kLanguageJapanese);
  NameMusicTable();
  EXPECT_EQ(MusicTable[song].title, japaneseSong);
}

TEST_F(ConfigMenuTest, DebugModeShowsTheRawRecord) {
  DebugMode = 1;
  std::vector<headless::DrawCall> first;
  WatchFrames([&](int, const std::vector<headless::DrawCall>& draws) {
    if (first.empty()) first = draws;
  });
  headless::QueuePad(0);
  headless::QueuePad(kSlow);
  ConfigMenu();
  EXPECT_EQ(RunsOf(first, "Config").size(), 1u);
  EXPECT_EQ(RunsOf(first, "Extra").size(), 1u);
  DebugMode = 0;
}

class KeyConfigTest : public ConfigMenuTest {
 protected:
  // The button numbers drawn beside Shot and Slow in the last frame.
  std::vector<TextRun> numbers;
  void RunKeyConfig() {
    WatchFrames([this](int, const std::vector<headless::DrawCall>& draws) {
      numbers.clear();
      for (const TextRun& run : TextRuns(draws)) {
        const bool digits = run.text.find_first_not_of(" 0123456789") == std::string::npos;
        if (run.cellWidth == 32 && run.x >= 274 && digits) numbers.push_back(run);
      }
    });
    KeyConfigScreen();
  }
};

TEST_F(KeyConfigTest, AnySingleButtonAssignsAndChordsChangeNothing) {
  headless::QueuePad(0);
  Press(kDown);
  Press(kSlow);          // the cancel button becomes Shot as well
  Press(kDown);
  Press(0x40 | 0x80);    // a chord on Slow: nothing
  Press(kDown);
  Press(kDown);
  Press(0x800);          // the blank row: only the sound
  Press(kUp);
  Press(kUp);
  Press(kUp);
  Press(kUp);
  headless::QueuePad(0x100);  // any button leaves from the first row
  RunKeyConfig();
  EXPECT_EQ(ButtonMap[1], 0x20);
  EXPECT_EQ(ButtonMap[2], 0x20);
  EXPECT_EQ(PlaysOf(ButtonSound), 4);
  const std::string saved = folder.Read("save/key.dat");
  ASSERT_EQ(saved.size(), 32u);
  EXPECT_EQ(saved.substr(0, 8), std::string("\x20\0\0\0\x20\0\0\0", 8));
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0].text, "2");
  EXPECT_EQ(numbers[0].x, 274 + 3 * 24);
  EXPECT_EQ(numbers[0].y, 320);
  EXPECT_EQ(numbers[0].alpha, 64) << "dim off the cursor row";
}

TEST_F(KeyConfigTest, ShotOnButtonThreeThenDefaults) {
  headless::QueuePad(0);
  Press(kDown);
  Press(0x40);
  Press(kUp);
  Press(0x40);
  RunKeyConfig();
  EXPECT_EQ(ButtonMap[1], 0x40);
  EXPECT_EQ(folder.Read("save/key.dat").substr(0, 4), std::string("\x40\0\0\0", 4));
  // The new Shot confirms everywhere at once; the defaults row restores all.
  headless::QueuePad(0);
  PressTimes(kDown, 3);
  Press(0x10);  // Shot is no longer button 1, but any button acts here
  PressTimes(kUp, 3);
  headless::QueuePad(0x10);
  RunKeyConfig();
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(ButtonMap[n], 0x10 << (n - 1));
}

// Cancel backs out wherever the row does not take the button itself; on
// Shot and Slow it is the button being assigned.
TEST_F(KeyConfigTest, CancelLeavesFromEveryRowButTheButtonRows) {
  const struct {
    const char* row;
    int downs;
    bool leaves;
  } cases[] = {{"BACK", 0, true},     {"SHOT", 1, false},    {"SLOW", 2, false},
               {"DEFAULTS", 3, true}, {"KEYBOARD", 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    headless::ClearInputQueue();
    SetDefaultButtonMap();
    ButtonMap[1] = 0x40;  // a change that DEFAULTS would undo
    headless::QueuePad(0);
    PressTimes(kDown, c.downs);
    Press(kSlow);
    headless::QueueIdle(1);
    const int before = headless::FramesPresented();
    headless::SetFrameLimit(before + 100);
    try {
      RunKeyConfig();
    } catch (const HeadlessFrameLimit&) {
    }
    const int frames = headless::FramesPresented() - before;
    EXPECT_EQ(frames < 100, c.leaves) << frames << " frames";
    EXPECT_EQ(ButtonMap[1], c.row == std::string("SHOT") ? kSlow : 0x40);
  }
}

// Ending the program from inside either menu (Esc, the close box) keeps what
// the player changed there, as leaving the menu by its own items does.
TEST_F(KeyConfigTest, EndingTheProgramInsideTheMenusKeepsTheChanges) {
  struct Case {
    const char* what;
    bool inKeyConfig;
    bool closeWindow;
  };
  const Case cases[] = {
      {"Esc in the configuration", false, false},
      {"close box in the configuration", false, true},
      {"Esc in the key configuration", true, false},
      {"close box in the key configuration", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    headless::ClearInputQueue();  // the frame that ended the case before is still there
    folder.Remove("save/config.dat");
    folder.Remove("save/key.dat");
    SetDefaultConfig();
    SetDefaultButtonMap();
    headless::QueuePad(0);
    Press(kRight);  // effect volume 16 -> 20
    if (c.inKeyConfig) {
      PressTimes(kDown, 2);
      Press(kShot);  // into the key configuration
      Press(kDown);
      Press(0x40);  // Shot on button 3
    }
    headless::InputFrame end;
    end.closeWindow = c.closeWindow;
    if (!c.closeWindow) end.keys = {kKeyEsc};
    headless::QueueInput(end);
    int code = -1;
    try {
      ConfigMenu();
    } catch (const KitExitRequest& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 0);
    const std::string config = folder.Read("save/config.dat");
    ASSERT_EQ(config.size(), 424u);
    EXPECT_EQ(config.substr(0, 4), std::string("\x14\0\0\0", 4));
    if (c.inKeyConfig) {
      EXPECT_EQ(folder.Read("save/key.dat").substr(0, 4), std::string("\x40\0\0\0", 4));
    } else {
      EXPECT_FALSE(folder.Exists("save/key.dat"));
    }
  }
  // Once the menus are left by their own way, ending the program saves
  // nothing more.
  headless::ClearInputQueue();
  headless::QueuePad(0);
  headless::QueuePad(kSlow);
  ConfigMenu();
  folder.Remove("save/config.dat");
  headless::QueueKey(kKeyEsc);
  EXPECT_THROW(EndFrame(), KitExitRequest);
  EXPECT_FALSE(folder.Exists("save/config.dat"));
}

}  // namespace
