// The player-visible texts, kept in assets/text (one file per language) and
// compiled into the game as the Shift-JIS bytes it draws, stores and
// compares. Code names a text by its key: Text("config.se_volume").
#pragma once

#include <string_view>

#include "generated/text_keys.h"
#include "platform/kit.h"

// One row of texts per KitLanguage, in its order: ja.txt, then en.txt.
static_assert(kTextLanguageCount == 2, "a new language needs its KitLanguage");

// A key of assets/text. Made from a string when the program is compiled: a
// key that no file defines does not build ("not a constant expression").
class TextKey {
 public:
  consteval TextKey(const char* key) : index_(IndexOf(key)) {}  // NOLINT: keys read as strings
  constexpr int index() const { return index_; }

 private:
  static consteval int IndexOf(std::string_view key) {
    for (size_t i = 0; i < kTextKeys.size(); ++i) {
      if (kTextKeys[i] == key) return int(i);
    }
    throw "no text with this key in assets/text";
  }
  int index_;
};

// The Shift-JIS bytes of the text in the kit's language (GetLanguage), so a
// switch of language shows at the next frame of any scene that asks again.
const char* Text(TextKey key);
// The text in the given language, whatever the kit's (pages of the ranking
// server, which are the same in every locale).
const char* TextIn(KitLanguage language, TextKey key);
