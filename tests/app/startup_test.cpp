/*
 * Drives the game's start-up path end to end against the headless platform layer: the full-screen
 * question from AskFullScreen, the kit opened by StartKit, the splash run by StartupSplash and the
 * whole RunGame loop. Each test starts from a temporary game folder that holds a valid data marker
 * and three splash pictures. It then reads back what the headless layer recorded: message boxes,
 * window state, frames presented, draw calls and live images. An end of the program arrives as a
 * KitExitRequest exception, and the tests compare its code. The splash helper turns a normal
 * return into -1, so both outcomes fit one integer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/asset_tables.h"
#include "core/config.h"
#include "core/fixed_math.h"
#include "core/frame_service.h"
#include "platform/common/data_source.h"
#include "platform/common/settings_store.h"
#include "stage/world_state.h"
#include "tests/core/temp_game_folder.h"

namespace {

// フルスクリーンで起動しますか？
const std::string kQuestion =
    "\x83\x74\x83\x8B\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x82\xC5\x8B\x4E\x93\xAE\x82\xB5\x82"
    "\xDC\x82\xB7\x82\xA9\x81\x48";
// ぺるぬかたら ぽりむ
const std::string kGameName = "\x82\xD8\x82\xE9\x82\xCA\x82\xA9\x82\xBD\x82\xE7 \x82\xDB\x82\xE8\x82\xDE";
// ファイル読み込みエラー
const std::string kFileReadError =
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FrameClock is global, so it is reset to a default-constructed value to give each test the
    // same clock state.
    FrameClock = FrameClockData{};
    // The marker's first line must match exactly, or the splash ends the program with code 1; a CR
    // LF ending is one of the accepted endings.
    folder.Write("data/pellunato.dat", "pellunatov100\r\n");
    // The back picture is 320x240 and the other two are 160x40, so the splash test can pick out
    // the back picture by its width of 320.
    folder.WriteBmp("data/splash_back.bmp", 320, 240);
    folder.WriteBmp("data/splash_sita.bmp", 160, 40);
    folder.WriteBmp("data/splash_aho.bmp", 160, 40);
  }

  // Runs the splash; the exit code when it ended the program, -1 otherwise.
  int SplashExitCode() {
    try {
      StartupSplash();
      return -1;
    } catch (const KitExitRequest& exit) {
      // In the tests below this code is 0 after Esc or a closed window, and 1 after a data fault.
      return exit.code;
    }
  }

  // Owns the folder the game reads from; tests add, overwrite or remove files in it before each
  // call.
  TempGameFolder folder;
};

TEST_F(StartupTest, AnsweringNoRunsInAWindow) {
  // The answer is queued before the call because AskFullScreen waits on the box; No makes it
  // return false, so StartKit opens a window.
  headless::QueueMessageBoxAnswer(kAnswerNo);
  ASSERT_EQ(StartKit(AskFullScreen()), 0);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, kQuestion);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, kGameName);
  EXPECT_EQ(headless::MessageBoxes()[0].kind, kMessageYesNoQuestion);
  const headless::WindowState& w = headless::Window();
  // The title is the box caption plus a version suffix; the window is 640x480 at 16 bits, and the
  // clip rectangle covers all of it.
  EXPECT_EQ(w.title, kGameName + " ver 1.01");
  EXPECT_EQ(w.windowed, 1);
  EXPECT_EQ(w.resizable, 1);
  EXPECT_EQ(w.resizeFrame, 1);
  EXPECT_EQ(w.scale, 1.0);
  EXPECT_TRUE(w.initialised);
  EXPECT_EQ(w.width, 640);
  EXPECT_EQ(w.height, 480);
  EXPECT_EQ(w.colourBits, 16);
  EXPECT_EQ(w.clipX2, 640);
  EXPECT_EQ(w.clipY2, 480);
  // StartKit also turns on archive reading with the dat extension and its key text; the
  // failing-start test shows this happens only after the kit's init succeeds.
  EXPECT_TRUE(CurrentArchiveSettings().enabled);
  EXPECT_EQ(CurrentArchiveSettings().extension, "dat");
  EXPECT_EQ(CurrentArchiveSettings().keyText, "8305");
}

// The environment as a test found it, given back when the test ends.
class SavedLocale {
 public:
  // Records for each name whether it was set and its value; an unset variable is stored as false
  // with an empty string, so the destructor unsets it rather than setting it empty.
  SavedLocale() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value != nullptr, value ? value : "");
    }
  }
  // Walks saved_ in the same order as kNames, overwriting whatever a test left.
  ~SavedLocale() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i].first) {
        setenv(kNames[i], saved_[i].second.c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  // The locale variables in their POSIX order of precedence: LC_ALL over LC_MESSAGES over LANG.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<bool, std::string>> saved_;
};

// The language is set first of all, so that the start-up question is asked
// in it, buttons too: the player's stored choice, or the locale's without one.
TEST_F(StartupTest, TheQuestionAndItsButtonsAreInTheChosenLanguage) {
  struct LanguageCase {
    const char* lang;
    const char* stored;  // the language line of save/settings.txt, nullptr for none
    KitLanguage expected;
    std::string question;
    std::string yes;  // the question's button labels
    std::string no;
  };
  const std::string hai = "\x82\xCD\x82\xA2";
  const std::string iie = "\x82\xA2\x82\xA2\x82\xA6";
  // Rows three and four show a stored choice overriding the locale in both directions.
  const LanguageCase cases[] = {
      {"ja_JP.UTF-8", nullptr, kLanguageJapanese, kQuestion, hai, iie},
      {"en_US.UTF-8", nullptr, kLanguageEnglish, "Start in full screen?", "Yes", "No"},
      {"ja_JP.UTF-8", "language = en\n", kLanguageEnglish, "Start in full screen?", "Yes", "No"},
      {"en_US.UTF-8", "language = ja\n", kLanguageJapanese, kQuestion, hai, iie},
  };
  SavedLocale restore;
  // Both are cleared so that LANG alone decides the locale for rows without a stored choice.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  for (const LanguageCase& c : cases) {
    setenv("LANG", c.lang, 1);
    // Removed each round so a row without a stored choice cannot see the file the previous row
    // wrote.
    folder.Remove("save/settings.txt");
    if (c.stored != nullptr) folder.Write("save/settings.txt", c.stored);
    // Drops the settings read so far, so SetStartLanguage reads the file just written.
    ForgetSettings();
    // Sets the opposite language first, so a passing row proves that SetStartLanguage changed it.
    SetLanguage(c.expected == kLanguageJapanese ? kLanguageEnglish : kLanguageJapanese);
    SetStartLanguage();
    headless::QueueMessageBoxAnswer(kAnswerNo);
    ASSERT_EQ(StartKit(AskFullScreen()), 0);
    EXPECT_EQ(GetLanguage(), c.expected) << c.lang;
    ASSERT_FALSE(headless::MessageBoxes().empty());
    EXPECT_EQ(headless::MessageBoxes().back().text, c.question) << c.lang;
    EXPECT_EQ(headless::MessageBoxes().back().yesLabel, c.yes) << c.lang;
    EXPECT_EQ(headless::MessageBoxes().back().noLabel, c.no) << c.lang;
  }
  // Japanese is restored because the other tests compare against the Japanese strings.
  SetLanguage(kLanguageJapanese);
}

TEST_F(StartupTest, AnsweringYesKeepsFullScreen) {
  headless::QueueMessageBoxAnswer(kAnswerYes);
  // Yes keeps the window full screen: it is neither windowed nor resizable.
  ASSERT_EQ(StartKit(AskFullScreen()), 0);
  EXPECT_EQ(headless::Window().windowed, 0);
  EXPECT_EQ(headless::Window().resizable, 0);
  EXPECT_EQ(headless::Window().title, kGameName + " ver 1.01");
}

// The question is asked at every start; Enter takes the answer given last
// time (Yes on the first start), kept in the settings file across restarts.
TEST_F(StartupTest, TheLastAnswerIsTheNextDefault) {
  struct Start {
    int answer;
    int expectedDefault;
  };
  // Traced: the first start has no settings, so the default is Yes; after a No it is No twice, and
  // after a Yes on the third start the fourth defaults to Yes.
  const Start starts[] = {{kAnswerNo, kAnswerYes}, {kAnswerNo, kAnswerNo}, {kAnswerYes, kAnswerNo},
                          {kAnswerYes, kAnswerYes}};
  for (const Start& start : starts) {
    headless::QueueMessageBoxAnswer(start.answer);
    EXPECT_EQ(AskFullScreen(), start.answer == kAnswerYes);
    EXPECT_EQ(headless::MessageBoxes().back().defaultAnswer, start.expectedDefault);
    // Saving is what carries the answer to the next start; ForgetSettings would otherwise lose it.
    ASSERT_EQ(SaveSettings(), 0);
    ForgetSettings();  // a restart reads the file again
  }
  // One box per start, four in all, so the question is never skipped.
  EXPECT_EQ(headless::MessageBoxes().size(), 4u);
}

// A SIGTERM or SIGINT while the question waits is a quit: before this the
// box read it as "No" and the game started.
TEST_F(StartupTest, EndingTheProgramDuringTheQuestionQuitsBeforeTheKitStarts) {
  // Queues -1 as the box result, the value this test uses for the program being ended while the
  // question waits.
  headless::QueueMessageBoxAnswer(-1);
  try {
    RunGame();
    FAIL() << "the game went on";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // An initCount of 0 shows the kit was never initialised before the quit.
  EXPECT_EQ(headless::Window().initCount, 0);
  EXPECT_EQ(headless::FramesPresented(), 0);
}

TEST_F(StartupTest, AKitThatCannotStartReturnsMinusOne) {
  // Makes the headless kit's initialisation fail.
  headless::SetInitFails(true);
  EXPECT_EQ(StartKit(AskFullScreen()), -1);
  EXPECT_FALSE(CurrentArchiveSettings().enabled);  // nothing after KitInit ran
  // RunGame hands the -1 back as a return value instead of throwing, and presents no frame.
  EXPECT_EQ(RunGame(), -1);
  EXPECT_EQ(headless::FramesPresented(), 0);
}

TEST_F(StartupTest, TheWindowTakesItsIconFromTheDataWhenThereIsOne) {
  folder.WriteBmp("data/icon.bmp", 64, 64);
  ASSERT_EQ(StartKit(false), 0);
  // The expected path uses backslashes, the form the game uses for data paths.
  EXPECT_EQ(headless::Window().iconPath, "data\\icon.bmp");
}

TEST_F(StartupTest, AMissingOrBrokenIconLeavesTheDefaultAndTheStartGoesOn) {
  // The empty string stands for no icon file; only the second case writes one, which starts with
  // BM but holds no picture.
  for (const char* icon : {"", "BM not a picture"}) {
    SCOPED_TRACE(icon);
    if (*icon) folder.Write("data/icon.bmp", icon);
    // Reset clears the recorded window, so the first round's iconPath cannot pass the second.
    headless::Reset();
    ASSERT_EQ(StartKit(false), 0);
    EXPECT_EQ(headless::Window().iconPath, "");
    EXPECT_TRUE(CurrentArchiveSettings().enabled);
    EXPECT_EQ(SplashExitCode(), -1);
  }
}

struct MarkerCase {
  const char* what;
  std::string bytes;  // nullopt-like: "<none>" means no file
  bool passes;
};

TEST_F(StartupTest, TheDataMarkerMustHoldExactlyTheLine) {
  const MarkerCase cases[] = {
      {"CR LF", "pellunatov100\r\nmore", true},
      {"end of file", "pellunatov100", true},
      {"zero byte", std::string("pellunatov100\0junk", 18), true},
      {"LF", "pellunatov100\n", true},
      {"another version", "pellunatov101\r\n", false},
      {"trailing space", "pellunatov100 \r\n", false},
      {"more on the line", "pellunatov1000\r\n", false},
      {"a lone CR belongs to the line", "pellunatov100\r", false},
      {"leading space", " pellunatov100", false},
      {"empty file", "", false},
      {"longer than the buffer", std::string(40, 'p'), false},
      {"missing file", "<none>", false},
  };
  for (const MarkerCase& c : cases) {
    headless::Reset();
    if (c.bytes == "<none>") {
      folder.Remove("data/pellunato.dat");
    } else {
      folder.Write("data/pellunato.dat", c.bytes);
    }
    const int code = SplashExitCode();
    if (c.passes) {
      EXPECT_EQ(code, -1) << c.what;
      // A good marker lets the splash run its full 120 frames.
      EXPECT_EQ(headless::FramesPresented(), 120) << c.what;
    } else {
      EXPECT_EQ(code, 1) << c.what;
      EXPECT_EQ(headless::FramesPresented(), 0) << c.what;
      // A bad marker ends the window once and shows exactly one box, captioned with the marker's
      // path, before any frame is presented.
      EXPECT_EQ(headless::Window().endCount, 1) << c.what;
      ASSERT_EQ(headless::MessageBoxes().size(), 1u) << c.what;
      const headless::MessageBoxShown& box = headless::MessageBoxes()[0];
      EXPECT_EQ(box.caption, "data\\pellunato.dat") << c.what;
      // rfind at position 0 checks that the text begins with the error line and a newline; the
      // detail after it must say what was expected.
      EXPECT_EQ(box.text.rfind(kFileReadError + "\n", 0), 0u) << c.what;
      EXPECT_NE(box.text.find("expected"), std::string::npos) << c.what << ": " << box.text;
    }
  }
}

// A script or a packager reads stderr: it must tell a missing marker from
// one of another version, and show a binary first line as plain text.
TEST_F(StartupTest, AMarkerFaultSaysWhatItFoundAndWhatItExpected) {
  // Non-printable bytes of the first line are shown as '?': 0x89 and 0x1A become '?', and the CR
  // LF ends the line.
  const struct {
    std::string bytes;  // "<none>": no file
    std::string stderrLine;
    std::string boxDetail;
  } cases[] = {
      {"<none>", "pellunato: data\\pellunato.dat: missing; expected a first line \"pellunatov100\"\n",
       "missing; expected a first line \"pellunatov100\""},
      {"pellunatov099\r\n", "pellunato: data\\pellunato.dat: first line \"pellunatov099\"; expected \"pellunatov100\"\n",
       "first line \"pellunatov099\"; expected \"pellunatov100\""},
      {"\x89PNG\x1A\r\n", "pellunato: data\\pellunato.dat: first line \"?PNG?\"; expected \"pellunatov100\"\n",
       "first line \"?PNG?\"; expected \"pellunatov100\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    headless::Reset();
    if (c.bytes == "<none>") {
      folder.Remove("data/pellunato.dat");
    } else {
      folder.Write("data/pellunato.dat", c.bytes);
    }
    // stderr is captured for this one splash call only, so the whole line, newline included, can
    // be compared.
    testing::internal::CaptureStderr();
    const int code = SplashExitCode();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrLine);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    // The box holds the error line, a newline, then the same detail as stderr without its program
    // and path prefix.
    EXPECT_EQ(headless::MessageBoxes()[0].text, kFileReadError + "\n" + c.boxDetail);
  }
}

TEST_F(StartupTest, AMissingSplashPictureShowsItsNameAndEnds) {
  // Removing the second of the three pictures makes loading fail after the back picture; this box
  // carries only the error line, with no detail.
  folder.Remove("data/splash_sita.bmp");
  EXPECT_EQ(SplashExitCode(), 1);
  ASSERT_EQ(headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(headless::MessageBoxes()[0].text, kFileReadError);
  EXPECT_EQ(headless::MessageBoxes()[0].caption, "data\\splash_sita.bmp");
  EXPECT_EQ(headless::Window().endCount, 1);
  EXPECT_EQ(headless::LiveImageCount(), 1);  // the back picture had loaded
  EXPECT_EQ(headless::FramesPresented(), 0);
}

TEST_F(StartupTest, TheSplashRaisesTheFaceForFortyFramesThenHoldsIt) {
  // The splash prints the second figure: 123456789 / 1000 gives the 123456 in the text checked
  // below.
  headless::SetVideoMemory(256 * 1024 * 1024, 123456789);
  std::vector<int> ahoY;
  // The hook runs once per presented frame and sees that frame's draw list; draws[1] is the
  // picture whose y is collected.
  headless::SetFrameHook([&](int) {
    const auto& draws = headless::LastFrameDraws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(headless::Image(draws[0].image).width, 320);  // the back picture first
    // At scale 2 the 320x240 back picture, drawn about (320, 240), covers the 640x480 window.
    EXPECT_EQ(draws[0].x, 320);
    EXPECT_EQ(draws[0].y, 240);
    EXPECT_EQ(draws[2].x, 320);
    EXPECT_EQ(draws[2].y, 368);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(draws[i].scale, 2.0);
      EXPECT_EQ(draws[i].angle, 0.0);
      EXPECT_EQ(draws[i].transparent, 1);
    }
    EXPECT_EQ(draws[3].kind, headless::DrawKind::kText);
    EXPECT_EQ(draws[3].text, "VRAM:     123456 Kbytes");
    EXPECT_EQ(draws[3].x, 192);
    EXPECT_EQ(draws[3].y, 272);
    EXPECT_EQ(draws[3].colour, MakeColor(255, 255, 255));
    ahoY.push_back(draws[1].y);
  });
  EXPECT_EQ(SplashExitCode(), -1);
  ASSERT_EQ(ahoY.size(), 120u);
  // The picture starts at y 336 and rises 4 per frame: 336 - 4*39 = 180 on frame 39 and 176 on
  // frame 40, where it stays to frame 119.
  EXPECT_EQ(ahoY[0], 336);
  EXPECT_EQ(ahoY[1], 332);
  EXPECT_EQ(ahoY[39], 180);
  EXPECT_EQ(ahoY[40], 176);  // reached after 40 frames
  EXPECT_EQ(ahoY[119], 176);
  EXPECT_EQ(headless::LiveImageCount(), 0);  // all three released
}

TEST_F(StartupTest, EscDuringTheSplashEndsTheProgram) {
  // Ten idle frames come before Esc, so exactly ten are presented and the code is 0 rather than
  // the fault code 1.
  headless::QueueIdle(10);
  headless::QueueKey(kKeyEsc);
  EXPECT_EQ(SplashExitCode(), 0);
  EXPECT_EQ(headless::FramesPresented(), 10);
}

TEST_F(StartupTest, SharedAssetsAndTablesAreReadyAfterTheStart) {
  folder.WriteSharedSheets();
  // The tables are filled with wrong values first, so the checks below prove the start-up sequence
  // overwrote them.
  std::memset(ButtonMap, 0, sizeof ButtonMap);
  std::memset(ReplayInputRecord, 7, sizeof ReplayInputRecord);
  CurrentGame.score = 99;
  EnemyPool.count = 1024;
  ASSERT_EQ(StartKit(AskFullScreen()), 0);
  StartupSplash();
  LoadSharedAssets();
  EXPECT_TRUE(headless::MessageBoxes().size() == 1) << "only the start-up question";
  EXPECT_EQ(headless::Window().soundDataMode, 2);
  EXPECT_EQ(ConfigRecord[kBgmVolume], 40);  // defaults: there is no config file
  EXPECT_EQ(ButtonMap[2], 0x20);
  // Byte 215999 was filled with 7 by memset and must come back zeroed.
  EXPECT_EQ(ReplayInputRecord[215999], 0);
  EXPECT_EQ(CurrentGame.score, 0);
  EXPECT_EQ(CurrentGame.nextExtendScore, 1000000);
  EXPECT_EQ(EnemyPool.count, 512);
  EXPECT_EQ(PlayFieldWidth, 400);
  EXPECT_EQ(RandomTable[0], 382);
  EXPECT_EQ(SinTable[255], 128);
  EXPECT_NE(SheetHandles[kSheetGeji], 0);
  EXPECT_EQ(headless::Window().endCount, 0);
}

TEST_F(StartupTest, RunGameEndsWithCodeZeroWhenTheWindowIsClosed) {
  // The hook closes the window during frame 50; RunGame must then throw an exit request with code
  // 0 rather than return.
  headless::SetFrameHook([](int frame) {
    if (frame == 50) headless::CloseWindow();
  });
  try {
    RunGame();
    FAIL() << "RunGame returned";
  } catch (const KitExitRequest& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(headless::FramesPresented(), 50);
  EXPECT_EQ(headless::Window().endCount, 1);
}

}  // namespace
