#include "core/text.h"

#include "platform/kit.h"

extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];

const char* Text(TextKey key) {
  const int language = GetLanguage() == kLanguageEnglish ? 1 : 0;
  return kTextTable[language][key.index()];
}
