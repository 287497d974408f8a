/*
 * ResetPool clears every field, history and counter except count; ConstructPool clears everything,
 * then sets count 1024 and each slot's scale and alpha.
 */
#include "core/object_pool.h"

#include <cstring>

void ResetPool(ObjectPool& pool) {
  const int32_t count = pool.count;
  std::memset(&pool, 0, sizeof pool);
  pool.count = count;
}

void ConstructPool(ObjectPool& pool) {
  std::memset(&pool, 0, sizeof pool);
  pool.count = 1024;
  for (int slot = 0; slot < ObjectPool::kSlots; ++slot) {
    pool.f[kScale][slot] = 0x10000;
    pool.f[kAlpha][slot] = 255;
  }
}
