// Keyboard and game pads, merged into the pad bits the game reads.
//
// Keyboard: arrows move; Z shot/confirm, X slow/cancel, C fast forward,
// V button 4, A button 5, D screenshot, Q pause, S button 8.
// Pads (any number, plugged in at any time, all read as pad 1): d-pad and
// left stick move; A, B, X, Y buttons 1-4, LB 5, RB 6 (screenshot),
// Start 7 (pause), Back 8.
//
// The game polls once a frame, so a key or button that went down and up
// again between two polls still reads as down until the next message pump.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/kit.h"
#include "platform/sdl/backend.h"

namespace sdlkit {
namespace {

constexpr int kKeyboardDevice = 0x1000;
constexpr int kPadOneDevice = 0x0001;
constexpr Sint16 kStickDeadZone = 12000;

constexpr std::pair<SDL_Scancode, int> kKeyPadBits[] = {
    {SDL_SCANCODE_DOWN, kPadDown},   {SDL_SCANCODE_LEFT, kPadLeft},
    {SDL_SCANCODE_RIGHT, kPadRight}, {SDL_SCANCODE_UP, kPadUp},
    {SDL_SCANCODE_Z, kPadButton1},   {SDL_SCANCODE_X, kPadButton2},
    {SDL_SCANCODE_C, kPadButton3},   {SDL_SCANCODE_V, kPadButton4},
    {SDL_SCANCODE_A, kPadButton5},   {SDL_SCANCODE_D, kPadButton6},
    {SDL_SCANCODE_Q, kPadButton7},   {SDL_SCANCODE_S, kPadButton8},
};

constexpr std::pair<SDL_GameControllerButton, int> kPadButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
    {SDL_CONTROLLER_BUTTON_A, kPadButton1},
    {SDL_CONTROLLER_BUTTON_B, kPadButton2},
    {SDL_CONTROLLER_BUTTON_X, kPadButton3},
    {SDL_CONTROLLER_BUTTON_Y, kPadButton4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadButton5},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadButton6},
    {SDL_CONTROLLER_BUTTON_START, kPadButton7},
    {SDL_CONTROLLER_BUTTON_BACK, kPadButton8},
};

// The game's key codes are PC keyboard scan codes (set 1, with the extended
// cursor keys as 0xC8...).
constexpr std::pair<int, SDL_Scancode> kKeyCodes[] = {
    {kKeyEsc, SDL_SCANCODE_ESCAPE}, {kKey1, SDL_SCANCODE_1},   {kKey2, SDL_SCANCODE_2},
    {kKey3, SDL_SCANCODE_3},        {kKey4, SDL_SCANCODE_4},   {kKey5, SDL_SCANCODE_5},
    {kKey6, SDL_SCANCODE_6},        {kKey7, SDL_SCANCODE_7},   {kKey8, SDL_SCANCODE_8},
    {kKey9, SDL_SCANCODE_9},        {kKey0, SDL_SCANCODE_0},   {kKeyQ, SDL_SCANCODE_Q},
    {kKeyW, SDL_SCANCODE_W},        {kKeyE, SDL_SCANCODE_E},   {kKeyR, SDL_SCANCODE_R},
    {kKeyT, SDL_SCANCODE_T},        {kKeyY, SDL_SCANCODE_Y},   {kKeyU, SDL_SCANCODE_U},
    {kKeyI, SDL_SCANCODE_I},        {kKeyO, SDL_SCANCODE_O},   {kKeyP, SDL_SCANCODE_P},
    {kKeyEnter, SDL_SCANCODE_RETURN}, {kKeyA, SDL_SCANCODE_A}, {kKeyS, SDL_SCANCODE_S},
    {kKeyD, SDL_SCANCODE_D},        {kKeyF, SDL_SCANCODE_F},   {kKeyG, SDL_SCANCODE_G},
    {kKeyH, SDL_SCANCODE_H},        {kKeyJ, SDL_SCANCODE_J},   {kKeyK, SDL_SCANCODE_K},
    {kKeyL, SDL_SCANCODE_L},        {kKeyZ, SDL_SCANCODE_Z},   {kKeyX, SDL_SCANCODE_X},
    {kKeyC, SDL_SCANCODE_C},        {kKeyV, SDL_SCANCODE_V},   {kKeyB, SDL_SCANCODE_B},
    {kKeyN, SDL_SCANCODE_N},        {kKeyM, SDL_SCANCODE_M},   {kKeySpace, SDL_SCANCODE_SPACE},
    {kKeyUp, SDL_SCANCODE_UP},      {kKeyLeft, SDL_SCANCODE_LEFT}, {kKeyRight, SDL_SCANCODE_RIGHT},
    {kKeyDown, SDL_SCANCODE_DOWN},
};

struct Pads {
  bool started = false;
  std::map<SDL_JoystickID, SDL_GameController*> open;
};

// Presses seen by the current message pump.
struct Taps {
  bool keys[SDL_NUM_SCANCODES] = {};
  int padBits = 0;
};

Pads pads;
Taps taps;

bool KeyDown(const Uint8* keys, SDL_Scancode scancode) {
  return keys[scancode] != 0 || taps.keys[scancode];
}

int PadBitOf(Uint8 button) {
  for (const auto& [b, bit] : kPadButtonBits) {
    if (b == button) return bit;
  }
  return 0;
}

void OpenPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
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

int KeyboardBits() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  int bits = 0;
  for (const auto& [scancode, bit] : kKeyPadBits) {
    if (KeyDown(keys, scancode)) bits |= bit;
  }
  return bits;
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

int PadBits() {
  int bits = taps.padBits;
  for (const auto& [id, pad] : pads.open) {
    for (const auto& [button, bit] : kPadButtonBits) {
      if (SDL_GameControllerGetButton(pad, button)) bits |= bit;
    }
    bits |= StickBits(pad);
  }
  return bits;
}

}  // namespace

void OpenGamePads() {
  if (pads.started) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "pellunato: game pads unavailable (%s), keyboard only\n", SDL_GetError());
    return;
  }
  pads.started = true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  if (pads.open.empty()) std::fprintf(stderr, "pellunato: no game pad found, keyboard only\n");
}

void ForgetTaps() { taps = Taps{}; }

void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: taps.keys[event.key.keysym.scancode] = true; break;
    case SDL_CONTROLLERBUTTONDOWN: taps.padBits |= PadBitOf(event.cbutton.button); break;
    case SDL_CONTROLLERDEVICEADDED:
      if (pads.started) OpenPad(event.cdevice.which);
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
}

}  // namespace sdlkit

using namespace sdlkit;

int ReadPadState(int device) {
  if (Window() == nullptr) return 0;
  int bits = 0;
  if (device & kKeyboardDevice) bits |= KeyboardBits();
  if ((device & 0xFFF) == kPadOneDevice) bits |= PadBits();
  return bits;
}

int IsKeyDown(int keyCode) {
  if (Window() == nullptr) return 0;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (const auto& [code, scancode] : kKeyCodes) {
    if (code == keyCode) return KeyDown(keys, scancode) ? 1 : 0;
  }
  return 0;
}
