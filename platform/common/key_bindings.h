// The keyboard bindings, shared by both backends: the table of two keys per
// pad control, its defaults, its lines in the settings, and the pad bits of
// the keys held now. Key codes are the kit's (PC scan codes, set 1).
#pragma once

#include <string>

#include "platform/kit.h"

// The keys each control answers to until the player binds others (0: none);
// the manual page's key table is made from it too.
extern const int kDefaultKeyBindings[kPadControls][kKeysPerControl];

// Pad bits of every control one of whose keys is held: keyHeld(code, user).
int BoundPadBits(bool (*keyHeld)(int code, void* user), void* user);

// The key code of a name of KeyName ("" or "-": 0, no key); -1 when the
// name is not a key.
int KeyCodeOfName(const std::string& name);

// Every key the kit can name, in code order; ends with {0, nullptr}.
struct NamedKey {
  int code;
  const char* name;
};
extern const NamedKey kNamedKeys[];

// Forgets the bindings read so far: the next query reads the settings again.
void ForgetKeyBindings();
