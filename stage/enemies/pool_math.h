// Small helpers shared by the enemy-side files: table lookups that wrap any
// angle (so an angle that strayed outside 0..1023 can never index past the
// tables), sound restarts and screen mapping.
#pragma once

#include <cstdint>

#include "core/asset_tables.h"
#include "core/fixed_math.h"
#include "core/object_pool.h"

inline int32_t Cos(int a) { return CosTable[a & 1023]; }
inline int32_t Sin(int a) { return SinTable[a & 1023]; }

// A slot number read from a field, kept inside the pool's arrays.
inline bool ValidSlot(int slot) { return slot >= 0 && slot < ObjectPool::kSlots; }

// The handle of a sprite-table cell, or -1 for a cell outside the table.
inline int32_t SpriteCell(const int32_t* table, int rows, int row, int frame) {
  if (row < 0 || row >= rows || frame < 0 || frame >= kSpriteColumns) return -1;
  return table[row * kSpriteColumns + frame];
}

// Stop, then play once from the start; out-of-range numbers stay silent.
void RestartSound(SoundEffect effect);

// Screen position of a pooled object in the play field.
int ScreenX(int x);
int ScreenY(int y);
