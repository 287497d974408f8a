// The leaderboard page: the game's character names in UTF-8, every text
// from a player escaped, and the replay mark only where a replay verified
// the entry.
#include <gtest/gtest.h>

#include "records/ranking_screens.h"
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
  const std::string page = RenderLeaderboard(tables, false);
  SetLanguage(kLanguageJapanese);
  EXPECT_NE(page.find("<td>&lt;B&gt;</td>"), std::string::npos);
  EXPECT_EQ(page.find("<B>"), std::string::npos);
  EXPECT_NE(page.find("ｶﾞﾛ&amp;ﾍﾞﾗ"), std::string::npos);
  EXPECT_NE(page.find("href=\"replays/17.dat\""), std::string::npos);
  EXPECT_EQ(page.find("href=\"replays/0.dat\""), std::string::npos);
  EXPECT_EQ(page.find("<form"), std::string::npos) << "no upload form without verification";
  EXPECT_NE(RenderLeaderboard(tables, true).find("<form method=\"post\" action=\"replays\""), std::string::npos);
  for (int t = 0; t < kRankingTables; ++t) {
    EXPECT_NE(page.find("<section id=\"table-" + std::to_string(t) + "\">"), std::string::npos) << t;
  }
}

}  // namespace
