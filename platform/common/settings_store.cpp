/*
 * Holds the settings in one process-wide Store that is read on the first query and written back
 * only when something changed. Every getter and setter goes through Loaded, which reads
 * save\settings.txt once. SetSetting marks the store changed, and SaveSettings writes the whole
 * text atomically and clears the mark. ForgetSettings empties the store, so the next query reads
 * the file again.
 */
#include "platform/common/settings_store.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/kit.h"

namespace {

constexpr const char* kSettingsPath = "save\\settings.txt";
// Far more than a hand-kept settings file needs; a larger file is no settings file.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

struct Store {
  bool loaded = false;
  bool changed = false;
  SettingLines lines;
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Keys are limited to letters, digits, '_', '.' and '-', so a key can never hold the '=', '#' or
// line break that the file's format gives meaning to.
bool UsableKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.' || c == '-';
    if (!word) return false;
  }
  return true;
}

std::string* Find(SettingLines& lines, const std::string& key) {
  for (auto& [k, v] : lines) {
    if (k == key) return &v;
  }
  return nullptr;
}

Store& Loaded() {
  Store& store = TheStore();
  if (store.loaded) return store;
  // Marked loaded before reading, so a missing, oversized or unreadable file leaves the store
  // empty and is not read again until ForgetSettings.
  store.loaded = true;
  std::string text;
  if (ReadRegularFile(HostPath(kSettingsPath), kMaxSettingsBytes, &text) == FileRead::kDone) {
    store.lines = ParseSettings(text);
  }
  return store;
}

}  // namespace

SettingLines ParseSettings(const std::string& text) {
  SettingLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::string body = Trim(line);
    if (body.empty() || body[0] == '#') continue;
    const size_t equals = body.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(body.substr(0, equals));
    if (!UsableKey(key)) continue;
    const std::string value = Trim(body.substr(equals + 1));
    // A repeated key keeps the place of its first line but takes the value of its last.
    if (std::string* old = Find(lines, key)) {
      *old = value;
    } else {
      lines.emplace_back(key, value);
    }
  }
  return lines;
}

std::string FormatSettings(const SettingLines& lines) {
  std::string text;
  for (const auto& [key, value] : lines) text += key + " = " + value + "\n";
  return text;
}

void ForgetSettings() { TheStore() = Store{}; }

std::string GetSetting(const char* key, const char* fallback) {
  std::string* value = Find(Loaded().lines, key);
  return value != nullptr ? *value : std::string(fallback);
}

int GetSettingInt(const char* key, int fallback) {
  const std::string text = GetSetting(key, "");
  if (text.empty()) return fallback;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // Trailing text ("12abc"), overflow of long or a value outside int all give the fallback; "-7"
  // gives -7.
  if (*end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX) return fallback;
  return int(value);
}

void SetSetting(const char* key, const std::string& value) {
  if (!UsableKey(key)) return;
  // A value is one line: a line break would start a line of its own.
  const std::string clean = Trim(value.substr(0, value.find_first_of("\r\n")));
  Store& store = Loaded();
  std::string* old = Find(store.lines, key);
  // Setting the value already stored leaves the store unchanged, so SaveSettings does not rewrite
  // the file.
  if (old != nullptr && *old == clean) return;
  if (old != nullptr) {
    *old = clean;
  } else {
    store.lines.emplace_back(key, clean);
  }
  store.changed = true;
}

void SetSettingInt(const char* key, int value) { SetSetting(key, std::to_string(value)); }

int SaveSettings() {
  Store& store = TheStore();
  // Uses TheStore, not Loaded: nothing set means nothing to write, and a failed write keeps
  // changed, so the next call tries again.
  if (!store.changed) return 0;
  const std::string text = FormatSettings(store.lines);
  if (WriteSaveFileAtomically(kSettingsPath, text.data(), text.size()) != 0) return -1;
  store.changed = false;
  return 0;
}
