// The pools of the world state by name, each seen through its own field
// names (core/pool_view.h): `Enemies(kHealth, slot)` reads an enemy's
// health; `Bullets(EnemyField::kHealth, slot)` does not compile.
#pragma once

#include <type_traits>

#include "core/pool_view.h"
#include "stage/enemies/enemy_fields.h"
#include "stage/player.h"
#include "stage/shots_items.h"
#include "stage/stage_map.h"
#include "stage/world_state.h"

inline constexpr PlayerView Players{World.pools[kPlayerPoolIndex]};
inline constexpr ShotView Shots{World.pools[kShotPoolIndex]};
inline constexpr ItemView Items{World.pools[kItemPoolIndex]};
inline constexpr EnemyView Enemies{World.pools[kEnemyPoolIndex]};
inline constexpr BulletView Bullets{World.pools[kBulletPoolIndex]};
inline constexpr EffectView Effects{World.pools[kEffectPoolIndex]};
inline constexpr LayerView Layers{World.pools[kLayerPoolIndex]};

// A view takes its own pool's fields and the shared ones, never another
// pool's nor a bare number.
static_assert(std::is_invocable_v<EnemyView, EnemyField, int>);
static_assert(std::is_invocable_v<EnemyView, PoolField, int>);
static_assert(!std::is_invocable_v<EnemyView, BulletField, int>);
static_assert(!std::is_invocable_v<BulletView, EnemyField, int>);
static_assert(!std::is_invocable_v<EffectView, PlayerField, int>);
static_assert(!std::is_invocable_v<ShotView, int, int>);
