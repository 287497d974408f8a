// The leaderboard page: the game's character names in UTF-8, every text
// from a player escaped, and the replay mark only where a replay verified
// the entry.
#include <gtest/gtest.h>

#include "records/ranking_screens.h"
#include "core/config.h"
#include "server/leaderboard_page.h"

namespace {

TEST(HalfWidthToUtf8, CharacterNamesOfTheGame) {
  struct NameCase {
    int character;
    KitLanguage language;
    const char* utf8;
  };
  const NameCase cases[] = {
      {0, kLanguageJapanese, "ﾈﾘ"},  {2, kLanguageJapanese, "ｶﾞﾛ&ﾍﾞﾗ"}, {7, kLanguageJapanese, "ｳﾞｪｲ"},
      {8, kLanguageJapanese, "   "}, {2, kLanguageEnglish, "GARO&BELLA"}, {-1, kLanguageEnglish, "   "},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(HalfWidthToUtf8(RankCharacterName(c.character, c.language)), c.utf8) << c.character;
  }
  EXPECT_EQ(HalfWidthToUtf8("\xA1\xDF"), "｡ﾟ") << "both ends of the katakana block";
  EXPECT_EQ(HalfWidthToUtf8("A\x80\xE0\xFF"), "A\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(EscapeHtml, EveryMarkupCharacter) {
  EXPECT_EQ(EscapeHtml("<a href='x'>&\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
  EXPECT_EQ(EscapeHtml("PLAIN_09"), "PLAIN_09");
}

TEST(RenderLeaderboard, NamesAreEscapedAndOnlyVerifiedEntriesLinkTheirReplay) {
  LeaderboardTables tables;
  tables[0] = {{RankingEntry{0, 500, "<B>", 2, 60, "2026/12/14"}, 0},
               {RankingEntry{0, 400, "ACE", 1, 59, "2026/12/13"}, 17}};
  // The page is the same whatever the language of the process (the
  // verifier takes the locale's).
  SetLanguage(kLanguageEnglish);
  const std::string page = RenderLeaderboard(tables, {}, false);
  SetLanguage(kLanguageJapanese);
  EXPECT_NE(page.find("<td>&lt;B&gt;</td>"), std::string::npos);
  EXPECT_EQ(page.find("<B>"), std::string::npos);
  EXPECT_NE(page.find("ｶﾞﾛ&amp;ﾍﾞﾗ"), std::string::npos);
  EXPECT_NE(page.find("href=\"replays/17.dat\""), std::string::npos);
  EXPECT_NE(page.find("href=\"play/?watch=17\""), std::string::npos);
  EXPECT_EQ(page.find("href=\"replays/0.dat\""), std::string::npos);
  EXPECT_EQ(page.find("watch=0"), std::string::npos);
  EXPECT_EQ(page.find("<form"), std::string::npos) << "no upload form without verification";
  EXPECT_NE(RenderLeaderboard(tables, {}, true).find("<form method=\"post\" action=\"replays\""), std::string::npos);
  for (int t = 0; t < kRankingTables; ++t) {
    EXPECT_NE(page.find("<section id=\"table-" + std::to_string(t) + "\">"), std::string::npos) << t;
  }
}

// Every listed replay says the settings it was played with, in the
// configuration menu's numbers; changed ones stand out, and a copy kept
// from an older database says so.
TEST(RenderLeaderboard, ReplaysAreListedWithTheirSettings) {
  const auto stored = [](int64_t id, const char* name, int invuln, int shotPower) {
    return StoredReplay{id, VerifiedReplay{1, name, 900, 2, invuln, shotPower, 5000, "00", "2026/12/13", ""}};
  };
  const std::vector<StoredReplay> replays = {stored(3, "<ZED>", kMaxPlaySetting, kDefaultShotPower),
                                             stored(2, "COPY", -1, -1), stored(1, "ACE", kDefaultInvincible, 0)};
  const std::string page = RenderLeaderboard(LeaderboardTables{}, replays, true);
  const size_t list = page.find("<section id=\"replays\"");
  ASSERT_NE(list, std::string::npos);
  const std::string rows = page.substr(list);
  EXPECT_NE(rows.find("<td>&lt;ZED&gt;</td>"), std::string::npos);
  EXPECT_NE(rows.find("changed: invincibility 1001, shot power 1"), std::string::npos);
  EXPECT_NE(rows.find("<td>invincibility 5, shot power 1</td>"), std::string::npos);
  EXPECT_NE(rows.find("copy of an earlier replay"), std::string::npos);
  for (const char* link : {"href=\"replays/3.dat\"", "href=\"play/?watch=3\"", "href=\"play/?watch=1\""}) {
    EXPECT_NE(rows.find(link), std::string::npos) << link;
  }
  EXPECT_LT(rows.find("&lt;ZED&gt;"), rows.find("ACE")) << "newest first";
  EXPECT_NE(RenderLeaderboard(LeaderboardTables{}, {}, true).find("No verified replays yet."), std::string::npos);
}

}  // namespace
