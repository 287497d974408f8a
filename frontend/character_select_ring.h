// The little 3-D scene of the character select: the owned characters on a
// ring that turns to bring the chosen one to the front, sparkles circling
// it, spinning decorations far behind and the profile panel of the front
// character. Coordinates are world units; the camera looks along +z.
#pragma once

#include <array>
#include <cstdint>

#include "core/game_constants.h"

enum SelectKind : int { kSelectController = 0, kSelectSlot = 1, kSelectDecoration = 2, kSelectPanel = 3 };
enum SelectDecoration : int { kDecorationPivot = 0, kDecorationSparkle = 1, kDecorationSpinner = 3 };

struct SelectObject {
  int inUse = 0;
  int kind = 0;
  int subKind = 0;
  double x = 0, y = 0, z = 0;
  double yShift = 0;
  double scale = 1.0;
  int opacity = 65535;  // x 256
  int blendKind = 0;
  int spin = 0, spinSpeed = 0;
  int mirror = 0;
  std::array<int, 16> frames{};
  int frame = 0, frameTimer = 0;
  int param = 0, target = 0, angle = 0;
  int count = 0;
  int parent = 0;
  double fallSpeed = 0;
};

constexpr int kSelectObjects = 128;
constexpr int kRingController = 0;
constexpr int kFirstSlot = 1;
constexpr int kPivot = 9;
constexpr int kFirstSparkle = 10;
constexpr int kSparkles = 8;
constexpr int kFirstSpinner = 19;
constexpr int kSpinnerGroups = 4;
constexpr int kFirstPanel = 41;

// Picture handles the scene is built from.
struct SelectPictures {
  std::array<int, kCharacterCount> ring{};    // per character
  std::array<int, kCharacterCount> panel{};   // per character
  std::array<int, kSparkles> sparkle{};
  int pivot = 0;
  std::array<int, 3> decoration{};        // A, B, C
};

struct SelectScene {
  std::array<SelectObject, kSelectObjects> objects;
  std::array<int, kCharacterCount> owned{};
  int ownedCount = 0;
};

// Builds the objects for the owned characters (owned[0..count-1]). The
// spinners draw two values each from the game's random table.
void SetUpSelectScene(SelectScene& scene, const SelectPictures& pictures);
// Whether the ring stands still (only then may a character be confirmed).
bool RingStanding(const SelectScene& scene);
// The frame's ring position: ringTurn is the controller's param, yShift the
// lift shared by every object; then every object moves.
void UpdateSelectScene(SelectScene& scene, int ringTurn, double yShift);
// Draws every object in use, farthest first.
void DrawSelectScene(const SelectScene& scene);
