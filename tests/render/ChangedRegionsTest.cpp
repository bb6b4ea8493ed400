#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/ChangedRegions.h"

namespace {

using sdl::ChangedRegions;
using sdl::FramePrints;
using sdl::ObjectPrint;

// Stand-ins for objects: only their addresses are used, as identities.
const engine::GameObject* Id(int n) {
    static char objects[64];
    return reinterpret_cast<const engine::GameObject*>(&objects[n]);
}

// A 540 x 960 frame of objects given as (identity, look, box in screen
// points from the bottom-left).
struct Object {
    int id;
    std::uint64_t look;
    engine::Rect box;
};
FramePrints Frame(const std::vector<Object>& objects, int width = 540, int height = 960) {
    FramePrints f;
    f.width = width;
    f.height = height;
    for (const auto& o : objects)
        f.objects.push_back({o.look, o.box, Id(o.id)});
    return f;
}

// Whether a point (window pixels, top-left origin) lies in some region.
bool Covered(const std::vector<SDL_Rect>& regions, int x, int y) {
    SDL_Point p{x, y};
    for (const auto& r : regions)
        if (SDL_PointInRect(&p, &r)) return true;
    return false;
}

long Area(const std::vector<SDL_Rect>& regions) {
    long area = 0;
    for (const auto& r : regions)
        area += static_cast<long>(r.w) * r.h;
    return area;
}

// The table and two cards of a frame everyone starts from: a background that
// never changes, a card at the bottom left and one at the top right.
const Object kFelt{0, 1, {0, 0, 540, 960}};
const Object kLeft{1, 2, {20, 20, 100, 140}};
const Object kRight{2, 3, {400, 780, 100, 140}};
const FramePrints kShown = Frame({kFelt, kLeft, kRight});

// A window pixel inside a box given in screen points.
SDL_Point Inside(const engine::Rect& box) {
    return {static_cast<int>(box.x + box.width / 2), 960 - static_cast<int>(box.y + box.height / 2)};
}

TEST(ChangedRegionsTest, EachKindOfChangeRedrawsWhereTheObjectWasAndIsAndNothingFarFromIt) {
    const engine::Rect moved{60, 300, 100, 140};
    const Object newCard{3, 4, {250, 400, 100, 140}};
    struct Case {
        std::string what;
        FramePrints now;
        std::vector<engine::Rect> redrawn;  // inside the regions
        std::vector<engine::Rect> kept;     // outside them
    };
    const std::vector<Case> cases = {
        {"a card moves", Frame({kFelt, {1, 2, moved}, kRight}), {kLeft.box, moved}, {kRight.box}},
        {"a card changes its look", Frame({kFelt, {1, 9, kLeft.box}, kRight}), {kLeft.box}, {kRight.box}},
        {"a card is dealt", Frame({kFelt, kLeft, newCard, kRight}), {newCard.box}, {kLeft.box, kRight.box}},
        {"a card is taken away", Frame({kFelt, kRight}), {kLeft.box}, {kRight.box}},
        // The one drawn out of its old order may now cover the other.
        {"two cards change places in the drawing order",
         Frame({kFelt, kRight, kLeft}),
         {kLeft.box},
         {newCard.box}},
        {"two far-apart cards move",
         Frame({kFelt, {1, 2, moved}, {2, 3, {400, 700, 100, 140}}}),
         {kLeft.box, moved, kRight.box},
         {newCard.box}},
    };
    for (const auto& c : cases) {
        std::vector<SDL_Rect> regions;
        ASSERT_TRUE(ChangedRegions::Find(kShown, c.now, {}, regions)) << c.what;
        for (const auto& box : c.redrawn) {
            SDL_Point p = Inside(box);
            EXPECT_TRUE(Covered(regions, p.x, p.y)) << c.what;
        }
        for (const auto& box : c.kept) {
            SDL_Point p = Inside(box);
            EXPECT_FALSE(Covered(regions, p.x, p.y)) << c.what;
        }
        // Never the whole screen for a few cards.
        EXPECT_LT(Area(regions), 540L * 960 / 4) << c.what;
    }
}

TEST(ChangedRegionsTest, FarApartChangesStaySeparateAndOverlappingOnesBecomeOne) {
    std::vector<SDL_Rect> regions;
    ASSERT_TRUE(
        ChangedRegions::Find(kShown, Frame({kFelt, {1, 9, kLeft.box}, {2, 9, kRight.box}}), {}, regions));
    EXPECT_EQ(regions.size(), 2u) << "the two cards are at opposite corners";

    // A card sliding a little: where it was and where it is overlap.
    ASSERT_TRUE(
        ChangedRegions::Find(kShown, Frame({kFelt, {1, 2, {30, 30, 100, 140}}, kRight}), {}, regions));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_LE(Area(regions), 120L * 160);
}

TEST(ChangedRegionsTest, PartsToDrawAgainAreAmongTheRegions) {
    std::vector<SDL_Rect> regions;
    const std::vector<SDL_Rect> again = {{200, 200, 50, 50}};
    ASSERT_TRUE(ChangedRegions::Find(kShown, kShown, again, regions));
    EXPECT_TRUE(Covered(regions, 225, 225));
    EXPECT_FALSE(Covered(regions, 70, 870)) << "the card at the bottom left did not change";
}

TEST(ChangedRegionsTest, TheWholeFrameIsDrawnWhenPartsWouldNotPay) {
    std::vector<Object> many = {kFelt};
    std::vector<Object> scattered = {kFelt};
    // Small boxes too far apart to share a region, more than the regions
    // drawn one by one.
    for (int i = 0; i < static_cast<int>(ChangedRegions::kMaxRegions) + 4; ++i) {
        const float x = static_cast<float>(i % 4) * 140.0f;
        const float y = static_cast<float>(i / 4) * 192.0f;
        many.push_back({3 + i, 5, {x, y, 60, 60}});
        scattered.push_back({3 + i, 6, {x, y, 60, 60}});
    }
    struct Case {
        std::string what;
        FramePrints shown;
        FramePrints now;
    };
    const std::vector<Case> cases = {
        {"nothing changed", kShown, kShown},
        {"the screen's size changed", kShown, Frame({kFelt, kLeft, kRight}, 960, 540)},
        {"the background changed", kShown, Frame({{0, 7, kFelt.box}, kLeft, kRight})},
        {"too many separate parts", Frame(many), Frame(scattered)},
    };
    for (const auto& c : cases) {
        std::vector<SDL_Rect> regions;
        EXPECT_FALSE(ChangedRegions::Find(c.shown, c.now, {}, regions)) << c.what;
    }
}

}  // namespace
