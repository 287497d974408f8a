/*
 * Keeps the kit's language in one static, Japanese until set, and maps locale strings, the stored
 * setting and game paths onto it. ChosenLanguage prefers the stored setting and falls back to the
 * system locale; ChooseLanguage switches the language, stores the choice and saves the settings in
 * one step, failing with -1 if either the language or the save fails.
 */
#include "platform/common/language.h"

#include <cstring>
#include <string>

namespace {

KitLanguage& Current() {
  static KitLanguage language = kLanguageJapanese;
  return language;
}

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// "ja", "ja_JP", "ja_JP.UTF-8", "ja@...": the language part is "ja".
bool NamesJapanese(const char* locale) {
  // Only the first two letters are matched here; "jam" or "java" still fail below, since the third
  // character must end the language part.
  if (std::strncmp(locale, "ja", 2) != 0) return false;
  const char after = locale[2];
  return after == '\0' || after == '_' || after == '.' || after == '@';
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The values of setting::kLanguage, indexed by KitLanguage.
constexpr const char* kSettingValues[] = {"ja", "en"};

}  // namespace

KitLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // The first variable that is set decides alone: LC_ALL="C" gives English even when LANG is
    // "ja_JP".
    if (IsSet(value)) return NamesJapanese(value) ? kLanguageJapanese : kLanguageEnglish;
  }
  // No locale at all is the C locale.
  return kLanguageEnglish;
}

std::string EnglishEditionPath(const char* gamePath) {
  if (gamePath == nullptr || std::strncmp(gamePath, "data", 4) != 0) return "";
  if (!IsSeparator(gamePath[4]) || gamePath[5] == '\0') return "";
  // The path's own separator is reused: "data/a.txt" becomes "data/" + "en" + "/" + "a.txt", that
  // is "data/en/a.txt".
  return std::string(gamePath, 5) + "en" + gamePath[4] + (gamePath + 5);
}

void ResetLanguage() { Current() = kLanguageJapanese; }

int SetLanguage(KitLanguage language) {
  if (language != kLanguageJapanese && language != kLanguageEnglish) return -1;
  Current() = language;
  return 0;
}

KitLanguage GetLanguage() { return Current(); }

KitLanguage ChosenLanguage() {
  const std::string stored = GetSetting(setting::kLanguage);
  for (KitLanguage language : {kLanguageJapanese, kLanguageEnglish}) {
    if (stored == kSettingValues[language]) return language;
  }
  return SystemLanguage();
}

int ChooseLanguage(KitLanguage language) {
  if (SetLanguage(language) != 0) return -1;
  SetSetting(setting::kLanguage, kSettingValues[language]);
  return SaveSettings();
}
