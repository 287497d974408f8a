// What every menu shares, in the front end and on the records screens: the
// row highlight that brightens the selected row and dims the others, the
// bottom-aligned text menu, and the way menus read the pad (edges only, one
// action per press).
#pragma once

#include <cstdint>

#include "core/text.h"

// Highlight of menu rows: each slot moves its value toward its target a few
// steps per frame. Only slots 0..kMenuGlowRows-1 are stepped and drawn.
struct MenuGlowSlot {
  int32_t target;
  int32_t value;
};
constexpr int kMenuGlowSlots = 256;
constexpr int kMenuGlowRows = 16;
extern MenuGlowSlot MenuGlow[kMenuGlowSlots];
extern int32_t MenuGlowFloor;    // value of a row that is not selected
extern int32_t MenuGlowCeiling;  // value of the selected row

// Glow per frame of the text menus; the configuration menu moves twice as fast.
constexpr int kMenuGlowStep = 8;

// Every slot back to the middle value 128; floor 64, ceiling 255.
void ResetMenuGlow();
// One step of slots 0..15: rows 0..count-1 aim at the floor, `selected` at
// the ceiling; other slots keep their targets. Values stay in floor..ceiling.
void StepMenuGlow(int count, int selected, int step = kMenuGlowStep);
// Steps the glow once and draws `count` labels (1..16) in bitmap font 2 at
// x, bottom-aligned so that the last row sits at y = 416; the selected row
// gets ghost copies that spread and fade with its glow.
void DrawTextMenu(int x, int count, int selected, const char* const* labels);
// The same with labels from assets/text.
void DrawTextMenu(int x, int count, int selected, const TextKey* labels);
// The y of row `row` of a menu of `count` rows drawn by DrawTextMenu.
int TextMenuRowY(int count, int row);

// Pad bits the menus look at: directions and buttons 1..8.
constexpr int kMenuPadBits = 0xFFF;
constexpr int kMenuButtonBits = 0xFF0;

// The menu input rule. Read() once per frame; then ask for what the scene
// handles, movements first (down before up), buttons after. Every Take* that
// answers true marks the press as handled: nothing more counts until every
// pad bit has been released. A new MenuInput starts waiting for release, so
// a button still held from the previous scene does nothing.
class MenuInput {
 public:
  // Reads pad 1 merged with the keyboard. Returns the bits that count this
  // frame: 0 while waiting for release.
  int Read();

  bool TakeDown() { return Take((bits_ & 0x1) != 0); }
  bool TakeLeft() { return Take((bits_ & 0x2) != 0); }
  bool TakeRight() { return Take((bits_ & 0x4) != 0); }
  bool TakeUp() { return Take((bits_ & 0x8) != 0); }
  // The button bits are exactly ButtonMap[1] (Shot): a chord is no confirm.
  bool TakeConfirm();
  // The button bits are exactly ButtonMap[2] (Slow).
  bool TakeCancel();
  // Any button at all, chord or not (the key configuration takes them all).
  bool TakeAnyButton() { return Take((bits_ & kMenuButtonBits) != 0); }

  // Starts waiting for release again, as when the scene started (after a
  // nested scene returns, for instance).
  void WaitForRelease() { waitForRelease_ = true; }

 private:
  bool Take(bool pressed) {
    if (pressed) waitForRelease_ = true;
    return pressed;
  }
  bool waitForRelease_ = true;
  int bits_ = 0;
};

// Menu sounds: stop, then play once from the start.
void PlayCursorSound();
void PlayDecisionSound();
