// Windows keeps the player's language in the user interface language; a
// locale set in the environment (as a POSIX shell on Windows does) still
// comes first, as on other hosts.
#include <windows.h>

#include <cstdlib>

#include "platform/common/language.h"

KitLanguage SystemLanguage() {
  const char* lcAll = std::getenv("LC_ALL");
  const char* lcMessages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  if (lcAll != nullptr || lcMessages != nullptr || lang != nullptr) {
    return LanguageOfLocale(lcAll, lcMessages, lang);
  }
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? kLanguageJapanese
                                                                    : kLanguageEnglish;
}
