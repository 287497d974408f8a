// The pool shape of every moving object: numbered integer fields stored
// field by field (structure of arrays), a scan count and position histories.
#pragma once

#include <cstdint>

struct ObjectPool {
  static constexpr int kSlots = 1025;  // slot 1024 is never used
  static constexpr int kFields = 326;
  static constexpr int kHistorySlots = 1024;
  static constexpr int kHistoryLength = 128;

  int32_t f[kFields][kSlots];  // f[field][slot]
  int32_t count;               // slots the game scans: 0..count-1
  int32_t groupCounter;
  int32_t historyX[kHistorySlots][kHistoryLength];
  int32_t historyY[kHistorySlots][kHistoryLength];
  int32_t historyCursor;

  int32_t& at(int field, int slot) { return f[field][slot]; }
  // The 8-entry list (fields 31..38) and the 256-entry table (58..313).
  int32_t& list(int slot, int k) { return f[31 + k][slot]; }
  int32_t& table(int slot, int k) { return f[58 + k][slot]; }
};

// Fields every pool shares. Owner files name the rest next to their code.
enum PoolField : int {
  kX = 0,
  kVx = 1,
  kHalfWidth = 7,
  kY = 8,
  kVy = 9,
  kHalfHeight = 15,
  kState = 18,
  kListBase = 31,
  kKind = 43,
  kMoveAngle = 44,
  kScale = 46,
  kAlpha = 47,
  kDrawAngle = 49,
  kAnimFrame = 52,
  kAnimCounter = 53,
  kTableBase = 58,
  kSpeed = 316,
  kImage = 325,
};

// Every slot free and drawn at scale 0; count kept.
void ResetPool(ObjectPool& pool);
// The construction state before start-up: count 1024, scale 1.0, alpha 255.
void ConstructPool(ObjectPool& pool);

