/*
 * Text and TextIn index one compiled table: row 1 for English, row 0 for any other language,
 * column by key.
 */
#include "core/text.h"

extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];

const char* Text(TextKey key) { return TextIn(GetLanguage(), key); }

const char* TextIn(KitLanguage language, TextKey key) {
  return kTextTable[language == kLanguageEnglish ? 1 : 0][key.index()];
}
