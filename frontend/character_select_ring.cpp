/*
 * Moves and draws the character-select objects kept in one fixed array. SetUpSelectScene fills
 * fixed index ranges: controller, slots, pivot, sparkles, spinners and panels. Each frame,
 * UpdateSelectScene gives the controller its target and every other object the shared lift, then
 * steps each object in index order. DrawSelectScene then projects each object through a 75-degree
 * camera and draws from far to near. Angles are in 1024ths of a turn throughout.
 */
#include "frontend/character_select_ring.h"

#include <algorithm>
#include <cmath>

#include "core/fixed_math.h"
#include "platform/kit.h"

namespace {

// One turn is 1024 steps, so 256 is a quarter turn.
constexpr int kAngles = 1024;
constexpr double kFrontZ = 4136;
constexpr double kRingHeight = 1200;
constexpr double kPanelStartY = 768;
constexpr double kPanelTopY = 448;
constexpr double kPanelBottomY = 736;
// Full opacity, 255 x 256; SetBlend divides by 256.
constexpr int kOpaque = 65280;
// The depth given to unused objects, so the far-first sort puts them last.
constexpr double kNowhere = -9999;

// A remainder that is never negative: Wrap(-3, 1024) is 1021.
int Wrap(int value, int modulus) { return (value % modulus + modulus) % modulus; }

SelectObject& Fresh(SelectScene& scene, int index, int kind) {
  SelectObject& o = scene.objects[index];
  o = SelectObject{};
  o.inUse = 1;
  o.kind = kind;
  return o;
}

struct SpinnerGroup {
  double x, y, z, scale;
};
constexpr SpinnerGroup kSpinnerPlaces[kSpinnerGroups] = {
    {-8000, 8000, 12416, 3.0},
    {7000, 7000, 12544, 4.0},
    {-8000, -4000, 12672, 3.5},
    {8000, -4000, 12800, 2.5},
};

void UpdateController(SelectObject& o) {
  // The target is param whole steps of 1024/count: with 4 characters a step is 256, so param -1
  // aims at -256. The angle moves 8 a frame toward it and is set to it once within 10. It
  // therefore lands exactly even when the gap is no multiple of 8, and RingStanding can see it
  // stop.
  o.target = (kAngles / o.count) * o.param;
  o.angle += 8 * Sign(o.target - o.angle);
  if (std::abs(o.target - o.angle) < 10) o.angle = o.target;
}

void UpdateSlot(SelectObject& o, const SelectObject& controller) {
  // Each slot sits 1024/count further round than the one before, all shifted back a quarter turn;
  // x and z trace an ellipse about z 9216.
  const int a = Wrap(controller.angle + (kAngles / controller.count) * o.param - 256, kAngles);
  o.x = CosTable[a] * 28;
  o.z = SinTable[a] * 40 + 9216;
  o.y = o.yShift + kRingHeight;
}

void UpdateSparkle(SelectObject& o, const SelectObject& pivot) {
  // The timer reaches 7 before the frame moves on, so each picture shows for seven updates.
  if (++o.frameTimer > 6) {
    o.frame = (o.frame + 1) % kSparkles;
    o.frameTimer = 0;
  }
  o.angle = (o.angle + 4) % kAngles;
  // Sparkle k starts 128, an eighth turn, past the one before. Its x and z go round at twice the
  // rate of its y swing, scaled by 9 about the pivot.
  const int e = Wrap(o.target * 128 + 2 * o.angle, kAngles);
  o.x = pivot.x + CosTable[e] * 9;
  o.z = pivot.z + SinTable[e] * 9;
  o.y = pivot.y + SinTable[Wrap(o.angle + 128 * o.target, kAngles)] * 9;
}

// The front character's panel rises and fades in; the others fade out at
// half the rate and drop away.
void UpdatePanel(SelectObject& o, const SelectObject& controller) {
  // A panel is active when the wrapped negated turn equals its index: ringTurn -3 with 4 panels
  // gives 3.
  const bool active = Wrap(-controller.param, o.count) == o.param;
  if (active) {
    o.fallSpeed = 0;
    // Fading in from clear takes 64 frames and fading out takes 128; the rise from 768 to 448
    // takes 80 frames.
    o.opacity = std::clamp(o.opacity + 1024, 0, kOpaque);
    if (o.y > kPanelTopY) o.y -= 4;
  } else {
    o.opacity = std::clamp(o.opacity - 512, 0, kOpaque);
    if (o.y < kPanelBottomY) {
      // An inactive panel falls faster every frame until it passes 736.
      o.fallSpeed += 0.1;
      o.y += o.fallSpeed;
    }
  }
}

void UpdateObject(SelectScene& scene, SelectObject& o) {
  const SelectObject& controller = scene.objects[kRingController];
  switch (o.kind) {
    case kSelectController: UpdateController(o); break;
    case kSelectSlot: UpdateSlot(o, controller); break;
    case kSelectPanel: UpdatePanel(o, controller); break;
    case kSelectDecoration:
      if (o.subKind == kDecorationPivot) {
        o.x = 0;
        o.y = o.yShift + kRingHeight;
        o.param = (o.param + 16) % kAngles;
      } else if (o.subKind == kDecorationSparkle) {
        UpdateSparkle(o, scene.objects[o.parent]);
      } else if (o.subKind == kDecorationSpinner) {
        o.spin = Wrap(o.spin + o.spinSpeed, kAngles);
      }
      break;
    default: break;
  }
}

void SetBlend(const SelectObject& o) {
  switch (o.blendKind) {
    // Opacity is kept x 256, so 65280 gives blend value 255.
    case 1: SetBlendMode(kBlendAdd, o.opacity / 256); break;
    case 2: SetBlendMode(kBlendSub, 255); break;
    case 3: SetBlendMode(kBlendMul, 255); break;
    default: SetBlendMode(kBlendAlpha, o.opacity / 256); break;
  }
}

void DrawObject(const SelectObject& o) {
  // 75 degrees of view across the 640-pixel screen.
  static const double kFocal = 320.0 / std::tan(0.6544984694791667);
  const bool spinner = o.kind == kSelectDecoration && o.subKind == kDecorationSpinner;
  // Nearer objects draw brighter: z 4136 gives 248 and z 9216 gives 163. Panels and spinners are
  // set to 255.
  int brightness = std::clamp(316 - int(std::trunc(o.z)) / 60, 32, 255);
  if (o.kind == kSelectPanel || spinner) brightness = 255;
  double sx = o.x, sy = o.y + 100, size = 1.0;
  // Panels are placed in screen pixels; everything else is projected by x/z and y/z and sized by
  // 10/z.
  if (o.kind != kSelectPanel) {
    sx = o.x / o.z * kFocal + 320;
    sy = o.y / o.z * kFocal + 240;
    size = 10 / o.z * kFocal * o.scale;
  }
  SetBlend(o);
  SetDrawBrightness(brightness, brightness, brightness);
  // 0.006135 turns 1024ths of a turn into radians (2 pi / 1024).
  DrawImageRotated(int(sx), int(sy - 160), size, o.spin * 0.006135, o.frames[Wrap(o.frame, 16)], 1,
                   o.mirror);
}

}  // namespace

void SetUpSelectScene(SelectScene& scene, const SelectPictures& pictures) {
  const int n = scene.ownedCount;
  // Clearing every object first leaves nothing from an earlier setup in use.
  for (SelectObject& o : scene.objects) o = SelectObject{};

  SelectObject& controller = Fresh(scene, kRingController, kSelectController);
  controller.count = n;

  for (int j = 0; j < n; ++j) {
    SelectObject& slot = Fresh(scene, kFirstSlot + j, kSelectSlot);
    slot.param = j;
    slot.frames[0] = pictures.ring[scene.owned[j]];
    slot.parent = kRingController;
  }

  SelectObject& pivot = Fresh(scene, kPivot, kSelectDecoration);
  pivot.subKind = kDecorationPivot;
  pivot.z = kFrontZ;
  pivot.frames[0] = pictures.pivot;

  for (int k = 0; k < kSparkles; ++k) {
    SelectObject& s = Fresh(scene, kFirstSparkle + k, kSelectDecoration);
    s.subKind = kDecorationSparkle;
    s.x = 320;
    s.y = 240;
    s.z = 100;
    s.frame = k;
    s.target = k;
    for (int f = 0; f < kSparkles; ++f) s.frames[f] = pictures.sparkle[f];
    s.parent = kPivot;
  }

  for (int g = 0; g < kSpinnerGroups; ++g) {
    for (int d = 0; d < 3; ++d) {
      SelectObject& s = Fresh(scene, kFirstSpinner + 3 * g + d, kSelectDecoration);
      s.subKind = kDecorationSpinner;
      s.x = kSpinnerPlaces[g].x;
      s.y = kSpinnerPlaces[g].y;
      s.z = kSpinnerPlaces[g].z;
      s.scale = kSpinnerPlaces[g].scale;
      s.frames[0] = pictures.decoration[d];
      s.blendKind = 1;
      // Each spinner takes two draws, so one setup advances the random sequence by 24.
      const int r = NextRandom();
      const int r2 = NextRandom();
      s.spinSpeed = r % 8 - 4;
      s.opacity = r2 % 32768 + 16284;
    }
  }

  for (int j = 0; j < n; ++j) {
    SelectObject& panel = Fresh(scene, kFirstPanel + j, kSelectPanel);
    panel.x = 320;
    panel.y = kPanelStartY;
    panel.z = 100;
    panel.param = j;
    panel.count = n;
    panel.frames[0] = pictures.panel[scene.owned[j]];
  }
}

bool RingStanding(const SelectScene& scene) {
  const SelectObject& controller = scene.objects[kRingController];
  return controller.target == controller.angle;
}

void UpdateSelectScene(SelectScene& scene, int ringTurn, double yShift) {
  scene.objects[kRingController].param = ringTurn;
  for (SelectObject& o : scene.objects) {
    // Only kinds above the controller take the lift.
    if (o.inUse && o.kind > kSelectController) o.yShift = yShift;
  }
  // The controller is index 0 and the pivot comes before its sparkles, so each follower reads its
  // leader's position for this frame.
  for (SelectObject& o : scene.objects) {
    if (o.inUse) UpdateObject(scene, o);
  }
}

void DrawSelectScene(const SelectScene& scene) {
  std::array<int, kSelectObjects> order;
  for (int i = 0; i < kSelectObjects; ++i) order[i] = i;
  auto depth = [&](int i) { return scene.objects[i].inUse ? scene.objects[i].z : kNowhere; };
  // Farthest first, with equal depths kept in index order. Panels at z 100 come after the ring, so
  // they are drawn over it.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth(a) > depth(b); });
  for (int i : order) {
    if (scene.objects[i].inUse) DrawObject(scene.objects[i]);
  }
  // Resets brightness and blend for whatever is drawn next.
  SetDrawBrightness(255, 255, 255);
  SetBlendMode(kBlendNone, 255);
}
