// The kit's language switch and the rule that turns a game path into the
// path of its English edition.
#pragma once

#include <string>

#include "platform/kit.h"

// The language named by the locale variables, given in their order of
// precedence (LC_ALL, LC_MESSAGES, LANG; nullptr or "" for unset).
KitLanguage LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The English edition of a game path under data\ ("data\\story\\a.txt" ->
// "data\\en\\story\\a.txt"), or "" for a path that has none.
std::string EnglishEditionPath(const char* gamePath);

void ResetLanguage();
