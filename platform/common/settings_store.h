// The settings of our own, kept in save\settings.txt beside the game's fixed
// files: what the player chose about the window, the start-up default and
// the keys, none of which the game's own records have room for.
//
// The file is "key = value" lines in UTF-8. Lines that cannot be read are
// dropped (the value falls back to its default); keys this version does not
// know are kept and written back, so an older or newer build never loses a
// setting of the other.
#pragma once

#include <string>
#include <utility>
#include <vector>

using SettingLines = std::vector<std::pair<std::string, std::string>>;

// The lines of a settings text that can be read, in order; the last line of
// a key wins when the file repeats it.
SettingLines ParseSettings(const std::string& text);
std::string FormatSettings(const SettingLines& lines);

// Forgets the settings read so far: the next query reads the file again
// (kit shutdown, test reset).
void ForgetSettings();
