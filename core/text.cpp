#include "core/text.h"

extern const char* const kTextTable[kTextLanguageCount][kTextKeys.size()];

Language TextLanguage = Language::kJapanese;

const char* Text(TextKey key) { return kTextTable[int(TextLanguage)][key.index()]; }
