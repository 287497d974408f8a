// Every story scene of the generated data, in both languages, played on the
// headless kit a page per press: each plays to its end, turns exactly the
// pages its script breaks, and no English line is wider than the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/asset_tables.h"
#include "core/config.h"
#include "core/frame_service.h"
#include "frontend/scenes.h"
#include "frontend/story_script.h"
#include "platform/common/game_folder.h"
#include "platform/headless/headless_kit.h"
#include "platform/kit.h"

namespace {

const char* const kCharacters[] = {"neri", "solnar", "garbel", "ivra", "zuv"};
constexpr int kSteps = 7;  // the opening and one scene after each stage
constexpr int kPressesOffered = 40;

std::string ScriptName(const char* character, int step) {
  return "demo_" + std::string(character) + "_0" + std::to_string(step) + ".txt";
}

// The pages a built script breaks into: its "#w" lines.
int PageBreaks(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  int breaks = 0;
  for (std::string line; std::getline(in, line);) breaks += line == "#w\r";
  return breaks;
}

struct Edition {
  KitLanguage language;
  const char* folder;  // of the built scripts, under the game folder
};

class GeneratedStories : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    game_ = PELLUNATO_GAME_DIR;
    if (!std::filesystem::exists(game_ / GetParam().folder / ScriptName("neri", 0))) {
      GTEST_SKIP() << "no generated story scripts in " << game_ << " (build the gamedata target)";
    }
    headless::Reset();
    SetGameFolder(game_.string());
    ASSERT_EQ(KitInit(), 0);
    SetLanguage(GetParam().language);
    SetDefaultButtonMap();
    LoadSoundEffects();
    headless::SetFrameLimit(0);
  }
  void TearDown() override {
    headless::SetFrameHook(nullptr);
    if (!IsSkipped()) KitEnd();
  }

  std::filesystem::path game_;
};

TEST_P(GeneratedStories, EverySceneTurnsItsPagesAndEnds) {
  for (const char* character : kCharacters) {
    for (int step = 0; step < kSteps; ++step) {
      const std::string name = ScriptName(character, step);
      SCOPED_TRACE(name);
      const int pages = PageBreaks(game_ / GetParam().folder / name);
      ASSERT_GT(pages, 0);
      std::vector<std::vector<std::string>> frames;
      headless::SetFrameHook([&frames](int) {
        std::vector<std::string> texts;
        for (const headless::DrawCall& d : headless::LastFrameDraws()) {
          if (d.kind == headless::DrawKind::kText) texts.push_back(d.text);
        }
        frames.push_back(texts);
      });
      // Release, press: every page takes two frames.
      headless::ClearInputQueue();
      for (int i = 0; i < kPressesOffered; ++i) {
        headless::QueueIdle(1);
        headless::QueuePad(ButtonMap[1], 1);
      }
      StoryPlayer(("data\\story\\" + name).c_str());
      ASSERT_EQ(int(frames.size()), 2 * pages) << "the scene did not end after its last page";
      for (size_t f = 0; f < frames.size(); f += 2) {
        EXPECT_FALSE(frames[f].empty()) << "page " << f / 2 << " shows no text";
        EXPECT_LE(frames[f].size(), size_t(kStoryPageLines));
        if (GetParam().language != kLanguageEnglish) continue;
        for (const std::string& line : frames[f]) {
          EXPECT_LE(GetTextWidth(line.c_str(), int(line.size())), kStoryTextWidth) << line;
          for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << line;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GeneratedStories,
                         ::testing::Values(Edition{kLanguageJapanese, "data/story"},
                                           Edition{kLanguageEnglish, "data/en/story"}),
                         [](const auto& info) {
                           return std::string(info.param.language == kLanguageEnglish ? "English"
                                                                                      : "Japanese");
                         });

}  // namespace
