// The game keeps every path in UTF-8; Windows takes names beyond ASCII only
// in UTF-16 (the *W functions), so a game folder under a user name such as
// C:\Users\山田 works only through these.
#pragma once

#include <string>

std::wstring WidePath(const std::string& utf8);
std::string Utf8Path(const std::wstring& wide);
