// Every text fits the box its scene draws it in, in both languages: bitmap
// fonts measured by their glyph advance, the system font by the kit's text
// width at the size the scene sets (ASCII letters are half the size wide in
// the real font too, as the SDL kit's own suite pins), wrapped texts by the
// lines the wrapping rule of the language makes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/bitmap_font.h"
#include "core/text.h"
#include "core/text_wrap.h"
#include "tests/core/temp_game_folder.h"

namespace {

constexpr int kScreenRight = 640;

// A one-line text: its font (0..4 the bitmap fonts, or a system-font size
// as kSystem + size) and the room it has, from its x to whatever comes next.
constexpr int kSystem = 100;
struct LineBox {
  TextKey key;
  int font;
  int width;
};

// printf formats shown with a small number in each directive; the rest as it is.
std::string Shown(TextKey key) {
  char text[256];
  std::snprintf(text, sizeof text, Text(key), 6, 6, 6);  // NOLINT: formats from assets/text
  return text;
}

int WidthOf(const std::string& text, int font) {
  if (font >= kSystem) {
    SetFontSize(font - kSystem);
    return GetTextWidth(text.c_str(), int(text.size()));
  }
  return int(text.size()) * FontSize(font).advance;
}

// Rows of the menus and screens (x of the text -> x of what follows it).
const LineBox kLines[] = {
    // Configuration: labels from 64 to the values at 224; the language
    // choices at 224 and 336; title and statistics to the screen's edge.
    {"config.se_volume", 1, 224 - 64},       {"config.bgm_volume", 1, 224 - 64},
    {"config.key_config", 1, 224 - 64},      {"config.window", 1, 224 - 64},
    {"config.full_screen", 1, 224 - 64},     {"config.screenshot", 1, 224 - 64},
    {"config.enemy_gauge", 1, 224 - 64},     {"config.invincible", 1, 224 - 64},
    {"config.shot_power", 1, 224 - 64},      {"config.score_table", 1, 224 - 64},
    {"config.reset_options", 1, 224 - 64},   {"config.reset_data", 1, 224 - 64},
    {"config.language", 1, 224 - 64},        {"menu.back", 1, 224 - 64},
    {"config.language_japanese", 1, 336 - 224}, {"config.language_english", 1, kScreenRight - 336},
    {"config.title", 2, 320 - 64},           {"config.play_count", 1, kScreenRight - 64},
    {"config.play_time", 1, kScreenRight - 64},
    // Key configuration (menu font from 146; Shot and Slow end before their
    // button numbers at 274).
    {"key_config.title", 2, kScreenRight - 146}, {"key_config.shot", 2, 274 - 146},
    {"key_config.slow", 2, 274 - 146},           {"key_config.defaults", 2, kScreenRight - 146},
    {"key_config.keyboard", 2, kScreenRight - 146},
    // Stage select, from 146.
    {"menu.story_mode", 2, kScreenRight - 146},
    {"stage_select.score_attack_1", 2, kScreenRight - 146},
    {"stage_select.score_attack_6", 2, kScreenRight - 146},
    // Continue: the question at 96 ends before the Yes/No menu at 480.
    {"continue.question", 2, 480 - 96},
    // Game over: record boxes with labels from left + 8 to the values at
    // left + 104 (totals 432 -> 528); the new-items notice in the system font.
    {"game_over.title", 2, kScreenRight - 48},  {"game_over.stage", 1, 96},
    {"game_over.enemies", 1, 96},             {"game_over.shoot_in", 1, 96},
    {"game_over.notes", 1, 96},               {"game_over.clear_bonus", 1, 96},
    {"game_over.total", 1, 96},               {"game_over.bullets_erased", 1, 96},
    {"game_over.deaths", 1, 96},              {"game_over.totals_heading", 1, 96},
    {"game_over.total_score", 1, 96},
    {"game_over.new_items", kSystem + 16, kScreenRight - 32},
    {"game_over.offer_stage_1_song", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_score_attack", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_ending_song", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_enemy_gauge", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_score_table", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_garo", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_ponta", kSystem + 16, kScreenRight - 64},
    {"game_over.offer_teslaphie", kSystem + 16, kScreenRight - 64},
    // Shop (system font 24): names from 60 to the prices at 380; the money
    // line from 32 inside its frame, which ends at 280.
    {"shop.money", kSystem + 24, 280 - 32},
    {"shop.enemy_gauge", kSystem + 24, 380 - 60},  {"shop.score_table", kSystem + 24, 380 - 60},
    {"shop.invincible", kSystem + 24, 380 - 60},   {"shop.shot_power", kSystem + 24, 380 - 60},
    {"shop.screenshots", kSystem + 24, 380 - 60},  {"shop.score_attack", kSystem + 24, 380 - 60},
    {"shop.secret_memo", kSystem + 24, 380 - 60},  {"shop.song_ending_name", kSystem + 24, 380 - 60},
    {"shop.neri", kSystem + 24, 380 - 60},         {"shop.solnar", kSystem + 24, 380 - 60},
    {"shop.garbel", kSystem + 24, 380 - 60},       {"shop.ivra", kSystem + 24, 380 - 60},
    {"shop.zuv", kSystem + 24, 380 - 60},          {"shop.ponta", kSystem + 24, 380 - 60},
    {"shop.teslaphie", kSystem + 24, 380 - 60},    {"shop.vey", kSystem + 24, 380 - 60},
    // Song names: shop items (24) and the music mode's list (16, from 64).
    {"songs.title", kSystem + 24, 380 - 60},       {"songs.clear", kSystem + 24, 380 - 60},
    {"songs.story", kSystem + 24, 380 - 60},       {"songs.boss", kSystem + 24, 380 - 60},
    {"songs.game_over", kSystem + 24, 380 - 60},   {"songs.ending", kSystem + 16, kScreenRight - 64},
    {"songs.shop", kSystem + 24, 380 - 60},        {"songs.continue", kSystem + 24, 380 - 60},
    {"songs.character_select", kSystem + 24, 380 - 60},
    {"songs.stage_1", kSystem + 24, 380 - 60},     {"songs.stage_6", kSystem + 24, 380 - 60},
    {"music_mode.title", 2, kScreenRight - 32},
    // Heads-up display: the score table's labels at 8 keep four cells free
    // of the values right-aligned in twelve; the notices on the play field.
    {"hud.enemies", 0, 4 * 8},  {"hud.shoot_in", 0, 4 * 8},  {"hud.notes", 0, 4 * 8},
    {"hud.bullets_erased", 0, 4 * 8},  {"hud.deaths", 0, 4 * 8},
    {"hud.screenshot", 0, 400 - 128},  {"hud.replay_hint_1", 0, 400 - 32},
    {"hud.replay_hint_2", 0, 400 - 32},
    // Ranking menu (menu font from 26) and lists (font 1): the heading ends
    // before the table name at 194, character names before the frame rate
    // at 420; breakdown labels keep two value cells free (x + 8 -> x + 88).
    {"ranking.reset", 2, kScreenRight - 26},   {"ranking.upload", 2, kScreenRight - 26},
    {"ranking.switch_hint", 1, kScreenRight - 26}, {"ranking.heading", 1, 194 - 12},
    {"ranking.score_attack_title", 1, kScreenRight - 194},
    {"ranking.columns", 1, kScreenRight - 24},
    {"ranking.neri", 1, 420 - 300},  {"ranking.solnar", 1, 420 - 300},  {"ranking.garbel", 1, 420 - 300},
    {"ranking.ivra", 1, 420 - 300},  {"ranking.zuv", 1, 420 - 300},     {"ranking.ponta", 1, 420 - 300},
    {"ranking.teslaphie", 1, 420 - 300}, {"ranking.vey", 1, 420 - 300},
    {"ranking.breakdown_shoot_in", 1, 80},  {"ranking.breakdown_notes", 1, 80},
    {"ranking.breakdown_enemies", 1, 80},   {"ranking.breakdown_total", 1, 80},
    {"ranking.breakdown_bullets_erased", 1, 80}, {"ranking.breakdown_deaths", 1, 80},
    {"ranking.breakdown_bullets_erased_total", 1, 80}, {"ranking.breakdown_deaths_total", 1, 80},
    {"ranking.breakdown_clear", 1, 80},     {"ranking.breakdown_totals_heading", 1, kScreenRight - 428},
    // Notices, name entry and replay menus.
    {"rank_file.broken_1", 1, kScreenRight - 16},  {"rank_file.broken_2", 1, kScreenRight - 16},
    {"rank_file.loaded", 1, kScreenRight - 16},    {"save.failed", 1, kScreenRight - 16},
    {"net_ranking.connecting", 2, kScreenRight - 16}, {"net_ranking.upload_failed", 2, kScreenRight - 16},
    {"net_ranking.upload_done", 2, kScreenRight - 16}, {"net_ranking.connect_failed", 2, kScreenRight - 16},
    {"net_ranking.open_failed", 2, kScreenRight - 16}, {"name_entry.title", 2, kScreenRight - 64},
    {"replay.save_title", 2, kScreenRight - 16},   {"replay.load_title", 2, kScreenRight - 16},
    {"replay.load_failed", 1, kScreenRight - 16},  {"replay.score_label", 1, 88 - 16},
    // Replay slots (the word of an empty one after the number at 16), the
    // saved notice, the hint under a message, the shop's word under the
    // money line (before the shopkeeper at 460).
    {"replay.empty", 1, kScreenRight - 40},        {"replay.saved", 1, kScreenRight - 16},
    {"message.press_button", 1, kScreenRight - 32}, {"shop.too_little_money", kSystem + 24, 460 - 32},
};

// The ranking menu's rows join a prefix and a table name: the longest of
// each in the menu font from 26.
struct JoinedBox {
  TextKey prefix;
  TextKey table;
};
const JoinedBox kJoined[] = {
    {"ranking.local_prefix", "menu.story_mode"}, {"ranking.local_prefix", "ranking.stage_name"},
    {"ranking.net_prefix", "menu.story_mode"},   {"ranking.net_prefix", "ranking.stage_name"},
};

// Wrapped system-font texts: the box in full-width characters and the lines
// that fit above whatever is drawn below.
struct WrappedBox {
  TextKey key;
  int fontSize;
  int widthChars;
  int lines;
};
constexpr int kConfigHelp = 4;  // 384 .. 448, where the statistics start
constexpr int kShopHelp = 5;    // 360 .. 480
constexpr int kHint = 6;        // 224 .. 384, where the question starts
const WrappedBox kWrapped[] = {
    {"config.se_volume_help", 16, 34, kConfigHelp},   {"config.bgm_volume_help", 16, 34, kConfigHelp},
    {"config.key_config_help", 16, 34, kConfigHelp},  {"config.window_help", 16, 34, kConfigHelp},
    {"config.full_screen_help", 16, 34, kConfigHelp}, {"config.screenshot_help", 16, 34, kConfigHelp},
    {"config.enemy_gauge_help", 16, 34, kConfigHelp}, {"config.invincible_help", 16, 34, kConfigHelp},
    {"config.shot_power_help", 16, 34, kConfigHelp},  {"config.score_table_help", 16, 34, kConfigHelp},
    {"config.reset_options_help", 16, 34, kConfigHelp}, {"config.reset_data_help", 16, 34, kConfigHelp},
    {"config.back_help", 16, 34, kConfigHelp},        {"config.language_help", 16, 34, kConfigHelp},
    {"shop.enemy_gauge_help", 24, 22, kShopHelp},     {"shop.score_table_help", 24, 22, kShopHelp},
    {"shop.invincible_help", 24, 22, kShopHelp},      {"shop.shot_power_help", 24, 22, kShopHelp},
    {"shop.screenshots_help", 24, 22, kShopHelp},     {"shop.score_attack_help", 24, 22, kShopHelp},
    {"shop.secret_memo_help", 24, 22, kShopHelp},     {"shop.song_character_select_help", 24, 22, kShopHelp},
    {"shop.song_game_over_help", 24, 22, kShopHelp},  {"shop.song_stage_1_help", 24, 22, kShopHelp},
    {"shop.neri_help", 24, 22, kShopHelp},            {"shop.solnar_help", 24, 22, kShopHelp},
    {"shop.garbel_help", 24, 22, kShopHelp},          {"shop.teslaphie_help", 24, 22, kShopHelp},
    {"continue.hint_enemy_positions", 24, 18, kHint}, {"continue.hint_invincible_time", 24, 18, kHint},
    {"continue.hint_extend", 24, 18, kHint},          {"continue.hint_shoot_in_near", 24, 18, kHint},
    {"continue.hint_ground_enemies", 24, 18, kHint},  {"continue.hint_power_up", 24, 18, kHint},
    {"continue.hint_shot_power", 24, 18, kHint},      {"continue.hint_boss_time", 24, 18, kHint},
    {"continue.hint_greedy_notes", 24, 18, kHint},    {"continue.hint_saving_special", 24, 18, kHint},
    {"continue.hint_special_in_danger", 24, 18, kHint}, {"continue.hint_special_on_boss", 24, 18, kHint},
    {"continue.hint_garo", 24, 18, kHint},
};

class TextFitTest : public ::testing::TestWithParam<KitLanguage> {
 protected:
  void SetUp() override { SetLanguage(GetParam()); }
  void TearDown() override {
    SetLanguage(kLanguageJapanese);
    SetFontSize(16);
  }
  TempGameFolder folder;  // a fresh headless kit
};

TEST_P(TextFitTest, EveryLineFitsItsBox) {
  for (const LineBox& box : kLines) {
    const std::string text = Shown(box.key);
    EXPECT_LE(WidthOf(text, box.font), box.width) << kTextKeys[size_t(box.key.index())] << ": " << text;
  }
  for (const JoinedBox& box : kJoined) {
    const std::string text = Shown(box.prefix) + Shown(box.table);
    EXPECT_LE(WidthOf(text, 2), kScreenRight - 26) << text;
  }
}

TEST_P(TextFitTest, EveryWrappedTextFitsItsLinesAndWidth) {
  for (const WrappedBox& box : kWrapped) {
    const char* name = kTextKeys[size_t(box.key.index())].data();
    const std::vector<std::string> lines = WrapLines(Text(box.key), box.widthChars, LanguageWrap());
    EXPECT_LE(int(lines.size()), box.lines) << name;
    SetFontSize(box.fontSize);
    for (const std::string& line : lines) {
      EXPECT_LE(GetTextWidth(line.c_str(), int(line.size())), box.widthChars * box.fontSize) << name << ": " << line;
    }
  }
}

// The ranking list's column headings stand over their columns: each word
// starts in the same cell in both languages.
TEST_P(TextFitTest, RankingHeadingsStartAtTheirColumns) {
  auto starts = [](const std::string& text) {
    std::vector<size_t> found;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) found.push_back(i);
    }
    return found;
  };
  const std::vector<size_t> here = starts(Text("ranking.columns"));
  SetLanguage(kLanguageJapanese);
  EXPECT_EQ(here, starts(Text("ranking.columns")));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextFitTest, ::testing::Values(kLanguageJapanese, kLanguageEnglish),
                         [](const auto& info) { return info.param == kLanguageEnglish ? "English" : "Japanese"; });

}  // namespace
