/*
 * Covers finding card pictures in a pool by name or by index, where a miss gives null, and the
 * shared instance, which follows the newest pool and is cleared when that one is destroyed.
 */
#include <gtest/gtest.h>

#include "TableTestWorld.h"
#include "table/MainSceneLayout.h"
#include "table/SpritePooler.h"

namespace {

TEST(SpritePoolerTest, LooksUpByExactNameAndByIndex) {
    TableTestWorld t;
    auto& pool = engine::GameObject::Create("Pool").AddComponent<SpritePooler>();
    FillCardSprites(pool);
    ASSERT_EQ(pool.m_Sprites.size(), 54u);
    // Prefixes come in blocks of 13: 13 is the first h, 51 = 3 * 13 + 12 the last c, and the two z
    // pictures fill 52 and 53.
    EXPECT_EQ(pool.GetByIndex(0)->name, "s01");
    EXPECT_EQ(pool.GetByIndex(13)->name, "h01");
    EXPECT_EQ(pool.GetByIndex(51)->name, "c13");
    EXPECT_EQ(pool.GetByIndex(53)->name, "z02");
    EXPECT_EQ(pool.GetByIndex(54), nullptr);
    EXPECT_EQ(pool.GetByIndex(-1), nullptr);
    EXPECT_EQ(pool.GetByName("d07")->name, "d07");
    EXPECT_EQ(pool.GetByName("D07"), nullptr);  // ordinal, case-sensitive
    EXPECT_EQ(pool.GetByName("d7"), nullptr);
    EXPECT_EQ(pool.GetByName(""), nullptr);
}

TEST(SpritePoolerTest, TheLastPoolCreatedIsRegisteredUntilItGoes) {
    TableTestWorld t;
    EXPECT_EQ(SpritePooler::GetInstance(), nullptr);
    auto& first = engine::GameObject::Create("First").AddComponent<SpritePooler>();
    EXPECT_EQ(SpritePooler::GetInstance(), &first);
    auto& second = engine::GameObject::Create("Second").AddComponent<SpritePooler>();
    EXPECT_EQ(SpritePooler::GetInstance(), &second);
    // An older pool going away must not clear the registration of the newer one.
    engine::GameObject::Destroy(&first.gameObject());
    t.world.Step();
    EXPECT_EQ(SpritePooler::GetInstance(), &second);
    engine::GameObject::Destroy(&second.gameObject());
    t.world.Step();
    EXPECT_EQ(SpritePooler::GetInstance(), nullptr);
    // Without a pool a card shows no picture.
    EXPECT_EQ(SpritePooler::PictureName("s01"), "");
}

}  // namespace
