// Kind numbers live in the pools, the maps and the replays. A family that
// registered a number another family already uses would take over that
// kind's enemies without a word, so the registry keeps the first script.
#include <gtest/gtest.h>

#include "core/enemy_kinds.h"
#include "stage/enemies/kind_registry.h"

namespace {

void Idle(int) {}
void OtherIdle(int) {}

TEST(KindRegistryTest, AKindTakenByAFamilyKeepsItsScript) {
  const KindScript weaver = FindKindScript(kKindWeaver);
  ASSERT_NE(weaver, nullptr);
  EXPECT_FALSE(RegisterKind(kKindWeaver, Idle));
  EXPECT_EQ(FindKindScript(kKindWeaver), weaver);
}

TEST(KindRegistryTest, AFreeKindIsTakenOnceOnly) {
  constexpr EnemyKind kSpare = EnemyKind(3997);
  ASSERT_EQ(FindKindScript(kSpare), nullptr);
  EXPECT_TRUE(RegisterKind(kSpare, Idle));
  EXPECT_FALSE(RegisterKind(kSpare, OtherIdle));
  EXPECT_EQ(FindKindScript(kSpare), &Idle);
}

TEST(KindRegistryTest, NumbersOutsideTheTableAreRefused) {
  for (EnemyKind kind : {EnemyKind(-1), EnemyKind(kKindNumbers)}) {
    SCOPED_TRACE(int(kind));
    EXPECT_FALSE(RegisterKind(kind, Idle));
    EXPECT_EQ(FindKindScript(kind), nullptr);
  }
}

}  // namespace
