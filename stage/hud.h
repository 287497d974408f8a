// The drawing of a stage frame: map, pools and the heads-up display.
#pragma once

#include "core/object_pool.h"

// Fields every drawn pool uses the same way.
enum class DrawField : int {
  kBlend = 48,  // 0 alpha, 1 additive, 2 subtractive, 3 multiply
  kHitFlash = 318,
  kSide = 321,  // 1 draws mirrored
};

void DrawFrame();
void DrawPool(ObjectPool& pool);
