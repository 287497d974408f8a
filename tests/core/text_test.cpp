// The texts of assets/text as the game asks for them. That every text of
// the files comes back from the compiled table as written is checked by
// tools/texts/text_round_trip.py (ctest -R text_round_trip); here, a few
// texts whose Shift-JIS bytes are known show the converter's table is the
// one Text() reads. A key missing from assets/text would not compile here.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "platform/kit.h"

extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];

namespace {

// Full-width kana and kanji, half-width katakana, the full-width yen sign of
// code page 932, the spaces a quoted value keeps, and a text empty on purpose.
TEST(TextTest, KnownCharactersHaveTheirShiftJisBytes) {
  struct Case {
    TextKey key;
    const char* bytes;
  };
  const Case cases[] = {
      {"startup.game_name",
       "\x82\xD8\x82\xE9\x82\xCA\x82\xA9\x82\xBD\x82\xE7 \x82\xDB\x82\xE8\x82\xDE"},
      {"menu.back", "\xD3\xC4\xDE\xD9"},
      {"shop.money", "\x8F\x8A\x8E\x9D\x8B\xE0 \x81\x8F %6d"},
      {"game_over.enemies", "   \xC3\xB7\xCA\xB6\xB2"},
      {"songs.none", ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(Text(c.key), c.bytes) << kTextKeys[size_t(c.key.index())];
  }
}

// Every key in both languages at once: the row of the kit's language.
class TextLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage(kLanguageJapanese); }

  // The text of key number i in `language`.
  static std::string At(size_t i, KitLanguage language) { return kTextTable[language][i]; }
};

// English is drawn with the bitmap fonts as well as the system font: plain
// ASCII is in every font sheet, and nothing is left empty that Japanese
// fills (the two unused places of the music table are empty in both).
TEST_F(TextLanguageTest, EveryEnglishTextIsAsciiAndFilledWhereJapaneseIs) {
  for (size_t i = 0; i < kTextKeys.size(); ++i) {
    const std::string ja = At(i, kLanguageJapanese);
    const std::string en = At(i, kLanguageEnglish);
    EXPECT_EQ(en.empty(), ja.empty()) << kTextKeys[i];
    for (char c : en) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << kTextKeys[i] << ": " << en;
  }
}

// Text() follows the kit's language at every call, so a scene that asks
// each frame shows a switch at its next frame.
TEST_F(TextLanguageTest, TextFollowsTheKitLanguage) {
  struct Case {
    KitLanguage language;
    const char* title;
  };
  const Case cases[] = {{kLanguageEnglish, "CONFIG"},
                        {kLanguageJapanese, "\xBA\xDD\xCC\xA8\xB8\xDE"},
                        {kLanguageEnglish, "CONFIG"}};
  for (const Case& c : cases) {
    SetLanguage(c.language);
    EXPECT_STREQ(Text("config.title"), c.title) << c.language;
  }
}

// A printf format keeps its directives, in order, in both languages: the
// callers pass the same arguments whatever the language.
TEST_F(TextLanguageTest, FormatsKeepTheirDirectives) {
  auto directives = [](const std::string& text) {
    std::string found;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
      const size_t end = text.find_first_of("ds", at + 1);
      found += text.substr(at, end == std::string::npos ? 1 : end - at + 1) + " ";
    }
    return found;
  };
  for (size_t i = 0; i < kTextKeys.size(); ++i) {
    EXPECT_EQ(directives(At(i, kLanguageEnglish)), directives(At(i, kLanguageJapanese)))
        << kTextKeys[i];
  }
}

}  // namespace
