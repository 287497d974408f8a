// Keyboard and game pads, merged into the pad bits the game reads.
//
// Keyboard: the bindings of platform/common/key_bindings (two keys per
// control, arrows and WASD by default, changed on the key binding screen).
// Alt+Enter and F11 switch between window and full screen at any frame;
// the Enter of that chord is not seen by the game until it is released.
//
// Pads (any number, plugged in at any time, all read as pad 1): the d-pad
// and the left stick move; each pad button is bound to up to two controller
// inputs, the triggers among them (settings "pad_button1" to "pad_button8",
// SDL's names: "a", "leftshoulder lefttrigger"). Pads SDL does not know are
// made known by lines of SDL's game-controller database, read from
// data/gamecontrollerdb.txt and then save/gamecontrollerdb.txt (the player's
// own, which wins); a pad without a mapping is announced once on stderr.
//
// The game polls once a frame, so a key or button that went down and up
// again between two polls still reads as down until the next message pump.
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/common/key_bindings.h"
#include "platform/common/pad_bindings.h"
#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

constexpr int kKeyboardDevice = 0x1000;
constexpr int kPadOneDevice = 0x0001;
constexpr Sint16 kStickDeadZone = 12000;
constexpr Sint16 kTriggerPressed = 16000;
constexpr int kFirstButtonControl = 4;

// The kit's key codes (PC scan codes, set 1) and SDL's scancodes.
constexpr std::pair<int, SDL_Scancode> kKeyCodes[] = {
    {1, SDL_SCANCODE_ESCAPE},        {2, SDL_SCANCODE_1},
    {3, SDL_SCANCODE_2},             {4, SDL_SCANCODE_3},
    {5, SDL_SCANCODE_4},             {6, SDL_SCANCODE_5},
    {7, SDL_SCANCODE_6},             {8, SDL_SCANCODE_7},
    {9, SDL_SCANCODE_8},             {10, SDL_SCANCODE_9},
    {11, SDL_SCANCODE_0},            {12, SDL_SCANCODE_MINUS},
    {13, SDL_SCANCODE_EQUALS},       {14, SDL_SCANCODE_BACKSPACE},
    {15, SDL_SCANCODE_TAB},          {16, SDL_SCANCODE_Q},
    {17, SDL_SCANCODE_W},            {18, SDL_SCANCODE_E},
    {19, SDL_SCANCODE_R},            {20, SDL_SCANCODE_T},
    {21, SDL_SCANCODE_Y},            {22, SDL_SCANCODE_U},
    {23, SDL_SCANCODE_I},            {24, SDL_SCANCODE_O},
    {25, SDL_SCANCODE_P},            {26, SDL_SCANCODE_LEFTBRACKET},
    {27, SDL_SCANCODE_RIGHTBRACKET}, {28, SDL_SCANCODE_RETURN},
    {29, SDL_SCANCODE_LCTRL},        {30, SDL_SCANCODE_A},
    {31, SDL_SCANCODE_S},            {32, SDL_SCANCODE_D},
    {33, SDL_SCANCODE_F},            {34, SDL_SCANCODE_G},
    {35, SDL_SCANCODE_H},            {36, SDL_SCANCODE_J},
    {37, SDL_SCANCODE_K},            {38, SDL_SCANCODE_L},
    {39, SDL_SCANCODE_SEMICOLON},    {40, SDL_SCANCODE_APOSTROPHE},
    {41, SDL_SCANCODE_GRAVE},        {42, SDL_SCANCODE_LSHIFT},
    {43, SDL_SCANCODE_BACKSLASH},    {44, SDL_SCANCODE_Z},
    {45, SDL_SCANCODE_X},            {46, SDL_SCANCODE_C},
    {47, SDL_SCANCODE_V},            {48, SDL_SCANCODE_B},
    {49, SDL_SCANCODE_N},            {50, SDL_SCANCODE_M},
    {51, SDL_SCANCODE_COMMA},        {52, SDL_SCANCODE_PERIOD},
    {53, SDL_SCANCODE_SLASH},        {54, SDL_SCANCODE_RSHIFT},
    {55, SDL_SCANCODE_KP_MULTIPLY},  {56, SDL_SCANCODE_LALT},
    {57, SDL_SCANCODE_SPACE},        {58, SDL_SCANCODE_CAPSLOCK},
    {59, SDL_SCANCODE_F1},           {60, SDL_SCANCODE_F2},
    {61, SDL_SCANCODE_F3},           {62, SDL_SCANCODE_F4},
    {63, SDL_SCANCODE_F5},           {64, SDL_SCANCODE_F6},
    {65, SDL_SCANCODE_F7},           {66, SDL_SCANCODE_F8},
    {67, SDL_SCANCODE_F9},           {68, SDL_SCANCODE_F10},
    {69, SDL_SCANCODE_NUMLOCKCLEAR}, {70, SDL_SCANCODE_SCROLLLOCK},
    {71, SDL_SCANCODE_KP_7},         {72, SDL_SCANCODE_KP_8},
    {73, SDL_SCANCODE_KP_9},         {74, SDL_SCANCODE_KP_MINUS},
    {75, SDL_SCANCODE_KP_4},         {76, SDL_SCANCODE_KP_5},
    {77, SDL_SCANCODE_KP_6},         {78, SDL_SCANCODE_KP_PLUS},
    {79, SDL_SCANCODE_KP_1},         {80, SDL_SCANCODE_KP_2},
    {81, SDL_SCANCODE_KP_3},         {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_PERIOD},    {87, SDL_SCANCODE_F11},
    {88, SDL_SCANCODE_F12},          {156, SDL_SCANCODE_KP_ENTER},
    {157, SDL_SCANCODE_RCTRL},       {181, SDL_SCANCODE_KP_DIVIDE},
    {184, SDL_SCANCODE_RALT},        {197, SDL_SCANCODE_PAUSE},
    {199, SDL_SCANCODE_HOME},        {200, SDL_SCANCODE_UP},
    {201, SDL_SCANCODE_PAGEUP},      {203, SDL_SCANCODE_LEFT},
    {205, SDL_SCANCODE_RIGHT},       {207, SDL_SCANCODE_END},
    {208, SDL_SCANCODE_DOWN},        {209, SDL_SCANCODE_PAGEDOWN},
    {210, SDL_SCANCODE_INSERT},      {211, SDL_SCANCODE_DELETE},
};

constexpr std::pair<SDL_GameControllerButton, int> kDpadBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
};

// One controller input a pad button answers to: a button or a trigger.
struct PadInput {
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID;
};

struct Pads {
  bool started = false;
  std::map<SDL_JoystickID, SDL_GameController*> open;
  std::set<std::string> announced;  // GUIDs of pads without a mapping
  PadInput inputs[kPadButtonControls][2];
};

// Presses seen by the current message pump.
struct Taps {
  bool keys[SDL_NUM_SCANCODES] = {};
  int padBits = 0;
};

Pads pads;
Taps taps;
// The Enter of Alt+Enter, not seen by the game until it is released.
bool enterSwallowed = false;

bool KeyDown(const Uint8* keys, SDL_Scancode scancode) {
  if (enterSwallowed && scancode == SDL_SCANCODE_RETURN) return false;
  return keys[scancode] != 0 || taps.keys[scancode];
}

SDL_Scancode ScancodeOf(int keyCode) {
  for (const auto& [code, scancode] : kKeyCodes) {
    if (code == keyCode) return scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

bool KeyCodeHeld(int keyCode, void* keys) {
  const SDL_Scancode scancode = ScancodeOf(keyCode);
  return scancode != SDL_SCANCODE_UNKNOWN && KeyDown(static_cast<const Uint8*>(keys), scancode);
}

// Up to two of SDL's names of controller buttons or triggers; false when
// the line names anything else.
bool ParsePadInputs(const std::string& line, PadInput (&inputs)[2]) {
  std::istringstream words(line);
  PadInput read[2];
  int count = 0;
  for (std::string word; words >> word;) {
    if (count == 2) return false;
    PadInput& input = read[count++];
    input.button = SDL_GameControllerGetButtonFromString(word.c_str());
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(word.c_str());
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
      input.trigger = axis;
    }
    if (input.button == SDL_CONTROLLER_BUTTON_INVALID &&
        input.trigger == SDL_CONTROLLER_AXIS_INVALID) {
      return false;
    }
  }
  inputs[0] = read[0];
  inputs[1] = read[1];
  return true;
}

// A button whose line cannot be read keeps its default.
void ReadPadBindings() {
  for (int b = 0; b < kPadButtonControls; ++b) {
    const std::string name = std::string(setting::kPadBindings) + "button" + std::to_string(b + 1);
    if (!ParsePadInputs(GetSetting(name.c_str(), kDefaultPadBindings[b]), pads.inputs[b])) {
      ParsePadInputs(kDefaultPadBindings[b], pads.inputs[b]);
    }
  }
}

int ButtonControlBits(SDL_GameControllerButton button) {
  int bits = 0;
  for (const auto& [dpad, bit] : kDpadBits) {
    if (dpad == button) bits |= bit;
  }
  for (int b = 0; b < kPadButtonControls; ++b) {
    for (const PadInput& input : pads.inputs[b]) {
      if (input.button == button) bits |= 1 << (kFirstButtonControl + b);
    }
  }
  return bits;
}

int TriggerControlBits(SDL_GameControllerAxis trigger) {
  int bits = 0;
  for (int b = 0; b < kPadButtonControls; ++b) {
    for (const PadInput& input : pads.inputs[b]) {
      if (input.trigger == trigger) bits |= 1 << (kFirstButtonControl + b);
    }
  }
  return bits;
}

void LoadControllerDatabase(const char* gamePath) {
  const std::string path = HostPath(gamePath);
  if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
    if (SDL_GameControllerAddMappingsFromRW(file, 1) < 0) {
      std::fprintf(stderr, "pellunato: %s: %s\n", path.c_str(), SDL_GetError());
    }
  }
}

void AnnounceUnmapped(int deviceIndex) {
  char guid[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
  if (!pads.announced.insert(guid).second) return;
  const char* name = SDL_JoystickNameForIndex(deviceIndex);
  std::fprintf(stderr,
               "pellunato: game pad \"%s\" (GUID %s) has no mapping; a line for it in "
               "save/gamecontrollerdb.txt makes it work\n",
               name != nullptr ? name : "", guid);
}

void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) {
    AnnounceUnmapped(deviceIndex);
    return;
  }
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads.open.count(id) != 0) {
    SDL_GameControllerClose(pad);  // already open: drop the extra reference
    return;
  }
  pads.open[id] = pad;
}

void ClosePad(SDL_JoystickID id) {
  auto found = pads.open.find(id);
  if (found == pads.open.end()) return;
  SDL_GameControllerClose(found->second);
  pads.open.erase(found);
}

int StickBits(SDL_GameController* pad) {
  Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  int bits = 0;
  if (x < -kStickDeadZone) bits |= kPadLeft;
  if (x > kStickDeadZone) bits |= kPadRight;
  if (y < -kStickDeadZone) bits |= kPadUp;
  if (y > kStickDeadZone) bits |= kPadDown;
  return bits;
}

int HeldBits(SDL_GameController* pad) {
  int bits = StickBits(pad);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const auto button = static_cast<SDL_GameControllerButton>(b);
    if (SDL_GameControllerGetButton(pad, button)) bits |= ButtonControlBits(button);
  }
  for (SDL_GameControllerAxis trigger :
       {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    if (SDL_GameControllerGetAxis(pad, trigger) > kTriggerPressed) bits |= TriggerControlBits(trigger);
  }
  return bits;
}

int PadBits() {
  int bits = taps.padBits;
  for (const auto& [id, pad] : pads.open) bits |= HeldBits(pad);
  return bits;
}

bool IsFullScreenChord(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  if (key.keysym.scancode == SDL_SCANCODE_F11) return true;
  return key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) != 0;
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  if (IsFullScreenChord(key)) {
    if (key.keysym.scancode == SDL_SCANCODE_RETURN) enterSwallowed = true;
    ToggleFullScreen();
    return;
  }
  taps.keys[key.keysym.scancode] = true;
}

}  // namespace

void OpenGamePads() {
  if (pads.started) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "pellunato: game pads unavailable (%s), keyboard only\n", SDL_GetError());
    return;
  }
  pads.started = true;
  LoadControllerDatabase("data\\gamecontrollerdb.txt");
  LoadControllerDatabase("save\\gamecontrollerdb.txt");
  ReadPadBindings();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  if (pads.open.empty()) std::fprintf(stderr, "pellunato: no game pad found, keyboard only\n");
}

void ForgetTaps() { taps = Taps{}; }

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: HandleKeyDown(event.key); break;
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN) enterSwallowed = false;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      taps.padBits |= ButtonControlBits(SDL_GameControllerButton(event.cbutton.button));
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.value > kTriggerPressed) {
        taps.padBits |= TriggerControlBits(SDL_GameControllerAxis(event.caxis.axis));
      }
      break;
    // Every joystick arrives here, mapped or not; a mapped one is opened.
    case SDL_JOYDEVICEADDED:
      if (pads.started) OpenPad(event.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pads.started) ClosePad(event.cdevice.which);
      break;
    default: break;
  }
}

void CloseGamePads() {
  if (!pads.started) return;
  while (!pads.open.empty()) ClosePad(pads.open.begin()->first);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  pads.started = false;
  pads.announced.clear();
}

int OpenPadCount() { return static_cast<int>(pads.open.size()); }

}  // namespace sdlkit

using namespace sdlkit;

int ReadPadState(int device) {
  if (Window() == nullptr) return 0;
  int bits = 0;
  if (device & kKeyboardDevice) {
    bits |= BoundPadBits(KeyCodeHeld, const_cast<Uint8*>(SDL_GetKeyboardState(nullptr)));
  }
  if ((device & 0xFFF) == kPadOneDevice) bits |= PadBits();
  return bits;
}

int IsKeyDown(int keyCode) {
  if (Window() == nullptr) return 0;
  return KeyCodeHeld(keyCode, const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))) ? 1 : 0;
}

int GetPressedKey() {
  if (Window() == nullptr) return 0;
  auto* keys = const_cast<Uint8*>(SDL_GetKeyboardState(nullptr));
  for (const auto& [code, scancode] : kKeyCodes) {
    if (KeyDown(keys, scancode)) return code;
  }
  return 0;
}
