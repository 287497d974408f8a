/*
 * Maps keyboard keys to pad controls, up to kKeysPerControl keys for each control. The table is
 * filled on first use, from the defaults and then from each control's setting line. BoundPadBits
 * turns held keys into pad bits. SetKeyBinding and ResetKeyBindings change the table and write the
 * affected lines straight back, so the settings match the table. Names and codes convert through
 * kNamedKeys, where "-" stands for code 0, an empty slot.
 */
#include "platform/common/key_bindings.h"

#include <cstring>
#include <sstream>

#include "platform/kit.h"

namespace {

// Settings names of the controls, in pad-bit order.
constexpr const char* kControlNames[kPadControls] = {
    "down",    "left",    "right",   "up",      "button1", "button2",
    "button3", "button4", "button5", "button6", "button7", "button8",
};

using Bindings = int[kPadControls][kKeysPerControl];

struct Table {
  bool loaded = false;
  Bindings keys = {};
};

Table& TheTable() {
  static Table table;
  return table;
}

std::string SettingName(int control) {
  return std::string(setting::kKeyBindings) + kControlNames[control];
}

void SetDefaults(Table& table) { std::memcpy(table.keys, kDefaultKeyBindings, sizeof table.keys); }

// A control's line holds its key names; a line with an unknown name keeps
// the defaults of that control.
void ReadControl(Table& table, int control) {
  const std::string line = GetSetting(SettingName(control).c_str(), "");
  if (line.empty()) return;
  std::istringstream words(line);
  int keys[kKeysPerControl] = {};
  int count = 0;
  for (std::string word; words >> word;) {
    const int code = KeyCodeOfName(word);
    // An unknown name or too many words drops the whole line. Fewer words leave the remaining
    // slots at 0, because keys starts zeroed and is copied whole.
    if (code < 0 || count == kKeysPerControl) return;
    keys[count++] = code;
  }
  std::memcpy(table.keys[control], keys, sizeof keys);
}

void WriteControl(const Table& table, int control) {
  std::string line;
  for (int slot = 0; slot < kKeysPerControl; ++slot) {
    const int code = table.keys[control][slot];
    // Empty slots are written as "-" so that the line reads back into the same slots.
    line += (slot == 0 ? "" : " ") + std::string(code == 0 ? "-" : KeyName(code));
  }
  SetSetting(SettingName(control).c_str(), line);
}

Table& Loaded() {
  Table& table = TheTable();
  if (table.loaded) return table;
  // The table is marked loaded so it is built only once; ForgetKeyBindings clears the flag, and
  // the next use reads the settings again.
  table.loaded = true;
  SetDefaults(table);
  for (int control = 0; control < kPadControls; ++control) ReadControl(table, control);
  return table;
}

bool ValidSlot(int control, int slot) {
  return control >= 0 && control < kPadControls && slot >= 0 && slot < kKeysPerControl;
}

}  // namespace

// Arrows and WASD move; the buttons sit under the right hand on Z X C V and
// again on J K L for players who steer with WASD; P takes screenshots and Q
// pauses, as pad buttons 6 and 7 do.
const int kDefaultKeyBindings[kPadControls][kKeysPerControl] = {
    {kKeyDown, kKeyS}, {kKeyLeft, kKeyA}, {kKeyRight, kKeyD}, {kKeyUp, kKeyW},
    {kKeyZ, kKeyJ},    {kKeyX, kKeyK},    {kKeyC, kKeyL},     {kKeyV, 0},
    {kKeyB, 0},        {kKeyP, 0},        {kKeyQ, 0},         {kKeyE, 0},
};

int BoundPadBits(bool (*keyHeld)(int code, void* user), void* user) {
  const Table& table = Loaded();
  int bits = 0;
  for (int control = 0; control < kPadControls; ++control) {
    for (int code : table.keys[control]) {
      // Control i sets bit 1 << i, so holding any key bound to "up", control 3, gives 8.
      if (code != 0 && keyHeld(code, user)) bits |= 1 << control;
    }
  }
  return bits;
}

int KeyCodeOfName(const std::string& name) {
  // Returns 0 for no key and -1 for an unknown name; kNamedKeys ends at an entry whose name is
  // null.
  if (name.empty() || name == "-") return 0;
  for (const NamedKey* key = kNamedKeys; key->name != nullptr; ++key) {
    if (name == key->name) return key->code;
  }
  return -1;
}

void ForgetKeyBindings() { TheTable() = Table{}; }

int GetKeyBinding(int control, int slot) {
  return ValidSlot(control, slot) ? Loaded().keys[control][slot] : 0;
}

int SetKeyBinding(int control, int slot, int keyCode) {
  // A non-zero code without a name is refused, since it could not be written into the control's
  // setting line.
  if (!ValidSlot(control, slot) || (keyCode != 0 && KeyName(keyCode)[0] == '\0')) return -1;
  Table& table = Loaded();
  table.keys[control][slot] = keyCode;
  WriteControl(table, control);
  return 0;
}

void ResetKeyBindings() {
  Table& table = Loaded();
  SetDefaults(table);
  for (int control = 0; control < kPadControls; ++control) WriteControl(table, control);
}

const char* KeyName(int keyCode) {
  for (const NamedKey* key = kNamedKeys; key->name != nullptr; ++key) {
    if (key->code == keyCode) return key->name;
  }
  // An unknown code gets an empty string, never null.
  return "";
}
