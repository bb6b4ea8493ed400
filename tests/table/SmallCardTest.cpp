/*
 * Checks that a card id becomes the right rank label and that the cross child is switched on and
 * off on request.
 */
#include <gtest/gtest.h>

#include "TableTestWorld.h"
#include "table/UI_SmallCard.h"

namespace {

TEST(UI_SmallCardTest, ShowsTheNumberNameAndTheCross) {
    TableTestWorld t;
    auto& object = engine::GameObject::Create("SmallCard");
    auto& text = engine::GameObject::Create("Text", &object).AddComponent<engine::Text>();
    engine::GameObject& cross = engine::GameObject::Create("Cross", &object);
    auto& small = object.AddComponent<UI_SmallCard>();
    // The label follows the id modulo 13: 23 gives 10, hence J, and 40 gives 1, hence 2.
    const struct {
        int id;
        const char* label;
    } cases[] = {{0, "A"}, {9, "10"}, {23, "J"}, {37, "Q"}, {51, "K"}, {40, "2"}};
    for (const auto& c : cases) {
        small.SetCard(c.id);
        EXPECT_EQ(text.text, c.label) << c.id;
    }
    small.SetCross(false);
    EXPECT_FALSE(cross.activeSelf());
    small.SetCross(true);
    EXPECT_TRUE(cross.activeSelf());
}

}  // namespace
