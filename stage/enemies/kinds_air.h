// The frame of every map-placed air enemy: start, a motion, the firing
// clock, volleys, leaving and death. Each stage's air kinds are a table row
// of this frame with their own motion and volleys.
#pragma once

#include "stage/enemies/kinds_common.h"

struct AirScript {
  KindConstants constants;
  DeathConstants death;
  int entryPixels;          // how far above the top it enters
  void (*start)(int slot);  // extra start-up (parts, groups), or nullptr
  void (*motion)(int slot);
  int fireStep;             // fireClock advance per unheld frame
  int fireModulus;          // the clock's wrap (1024 for most kinds)
  bool fireThroughSpecial;  // the clock also runs in held frames
  void (*volleys)(int slot);
  int leaveBelow;           // margin below the bottom, pixels
  int leaveAbove;           // climbing kinds, in phase 1: margin above the top, or -1
  void (*dying)(int slot);  // extra work of each dying frame, or nullptr
  int deathFade;            // alpha lost per dying frame
  bool leavesAlone;         // leaving frees only itself, not its group
};

void RunAirScript(int slot, const AirScript& s);

// The wrapper RegisterKind takes for one table row.
template <const AirScript* S>
void AirKind(int slot) {
  RunAirScript(slot, *S);
}

// The flight of the weaver (kind 30) and its family: a slow approach to 64
// pixels, then a side-to-side weave facing the player that falls away after
// `holdFrames`. The first phase steers x with `approachLimit`.
void WeaveMotion(int slot, int approachLimit, int holdFrames);

// The flight of the hoverer (kind 31) and its family: a slow follow in x
// while it comes down to 64 pixels for `approachFrames`, then it holds its
// entry column at holdY pixels and, every `holdFrames`, moves 640 pixels
// further along `drift` (+1 down, -1 up).
struct Hover {
  int approachFrames;
  int approachLimitY;  // largest y speed of the approach
  int holdYPixels;
  int holdFrames;
  int drift;
};
void HoverMotion(int slot, const Hover& h);

// Phase 1 and the clock at `value` of `period`, in an unheld frame.
bool VolleyAt(int slot, int period, int value);
// Phase 1 and the glow and volley frames of the usual convention.
void GlowAt(int slot, int period, int value);

// The aim from the enemy's centre.
int AimFromBody(int slot);
// In the fifth dying frame, unless the player is within 160 pixels: five
// bullets at wrap(aim + d), d = -128, -64, 0, 64, 128, speed 40.
void RevengeFan(int slot);
