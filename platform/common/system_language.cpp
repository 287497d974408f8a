/*
 * Reads the host's locale variables to pick the kit's language.
 */
#include <cstdlib>

#include "platform/common/language.h"

KitLanguage SystemLanguage() {
  return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
