/*
 * Checks that boxes which remember their layout never answer with an outdated one, and that a
 * screen-fitted box is fitted again exactly when something above it changes. The first test
 * applies a growing series of changes to one long-lived tree and compares it after each change
 * with a new tree that went through the same series. The second makes one change per frame and
 * looks at how far a fit counter has moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ScreenFitted.h"

using namespace engine;

namespace {

// Root > Panel > Row > Card > Pip, with a spare branch Root > Side to move
// boxes to. Every box has a layout of its own, so any change shows below.
struct Tree {
    GameObject* root;
    GameObject* panel;
    GameObject* row;
    GameObject* card;
    GameObject* pip;
    GameObject* side;
};

// Needs a live World, and the returned pointers only refer to its objects. Anchors, pivots and
// offsets differ from box to box, so that a mistake in one level shows in those below. The panel,
// for example, spans 0.8 of the root's 1000 less 20, about 780 wide, and half of 1800 plus 30,
// about 930 high.
Tree BuildTree(const std::string& name) {
    Tree t{};
    t.root = &GameObject::Create(name);
    t.root->rect().SetSizeDelta({1000, 1800});
    t.panel = &GameObject::Create("Panel", t.root);
    t.panel->rect().SetAnchors({0.1f, 0.2f}, {0.9f, 0.7f});
    t.panel->rect().SetSizeDelta({-20, 30});
    t.row = &GameObject::Create("Row", t.panel);
    t.row->rect().SetAnchors({0, 1}, {1, 1});
    t.row->rect().SetPivot({0.5f, 1});
    t.row->rect().SetSizeDelta({0, 300});
    t.card = &GameObject::Create("Card", t.row);
    t.card->rect().SetAnchoredPosition({37, -11});
    t.card->rect().SetSizeDelta({200, 280});
    t.pip = &GameObject::Create("Pip", t.card);
    t.pip->rect().SetAnchors({0, 0}, {0, 0});
    t.pip->rect().SetPivot({0, 0});
    t.pip->rect().SetAnchoredPosition({12, 9});
    t.pip->rect().SetSizeDelta({30, 40});
    t.side = &GameObject::Create("Side", t.root);
    t.side->rect().SetAnchoredPosition({-250, 400});
    t.side->rect().SetLocalScale({0.75f, 1.25f, 1});
    return t;
}

// Everything a box answers about its place.
struct Place {
    Rect rect, worldRect;
    Vector3 localPosition, position;
    Vector2 lossyScale, corner, back;
    // Compares every member exactly, without a tolerance: both trees should reach their numbers by
    // the same arithmetic, and a small difference is already a sign of an outdated part.
    bool operator==(const Place&) const = default;
};

// The two points are arbitrary probes, one for each direction of the conversion. Asking is also
// part of the test, since it makes the long-lived tree work out answers that the next change has
// to outdate.
Place PlaceOf(const RectTransform& r) {
    return {r.rect(),       r.WorldRect(),           r.localPosition(),         r.position(),
            r.lossyScale(), r.LocalToWorld({5, -7}), r.WorldToLocal({300, 500})};
}

// Names only the world rectangle and position. When another member differs, the two descriptions
// in a failure message can look the same.
std::string Describe(const Place& p) {
    return "world rect " + std::to_string(p.worldRect.x) + "," + std::to_string(p.worldRect.y) + " " +
           std::to_string(p.worldRect.width) + "x" + std::to_string(p.worldRect.height) + ", position " +
           std::to_string(p.position.x) + "," + std::to_string(p.position.y);
}

TEST(LayoutCacheTest, AnswersStayFreshThroughEveryKindOfChangeOnTheChain) {
    World world;
    // Each change is made to a tree that has answered every question after
    // each earlier change, and to a tree built afresh that has answered
    // none: the two must agree bit for bit.
    const std::vector<std::pair<const char*, std::function<void(Tree&)>>> changes = {
        {"root moved",
         [](Tree& t) {
             t.root->rect().SetAnchoredPosition({40, -60});
         }},
        {"panel resized",
         [](Tree& t) {
             t.panel->rect().SetSizeDelta({-80, 120});
         }},
        {"panel anchors",
         [](Tree& t) {
             t.panel->rect().SetAnchors({0, 0.3f}, {1, 0.6f});
         }},
        {"row pivot",
         [](Tree& t) {
             t.row->rect().SetPivot({0.2f, 0.8f});
         }},
        {"row scaled",
         [](Tree& t) {
             t.row->rect().SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"card turned", [](Tree& t) { t.card->rect().SetLocalRotationY(60); }},
        {"card placed by world position",
         [](Tree& t) {
             t.card->rect().SetPosition({420, 610, 3});
         }},
        {"pip placed locally",
         [](Tree& t) {
             t.pip->rect().SetLocalPosition({-4, 15, 0});
         }},
        {"row moved to the side branch", [](Tree& t) { t.row->SetParent(t.side); }},
        {"side moved",
         [](Tree& t) {
             // Reaches row, card and pip only because the change before hung the row under this
             // branch. A box still following its former parent would miss it.
             t.side->rect().SetAnchoredPosition({90, -30});
         }},
        {"root placed as a canvas",
         [](Tree& t) {
             t.root->rect().SetRootPlacement({270, 480}, 0.5f, {1080, 1920});
         }},
        {"root placed again",
         [](Tree& t) {
             t.root->rect().SetRootPlacement({300, 500}, 0.25f, {1080, 2000});
         }},
        {"card made a root", [](Tree& t) { t.card->SetParent(nullptr); }},
        {"card put back", [](Tree& t) { t.card->SetParent(t.panel); }},
        {"root stretched", [](Tree& t) { t.root->rect().Stretch(); }},
    };
    Tree kept = BuildTree("Kept");
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i].second(kept);
        Tree fresh = BuildTree("Fresh" + std::to_string(i));
        // The whole series is replayed, not just the newest change, because the changes build on
        // each other: for i = 2 the new tree is moved, resized and given new anchors, in that
        // order.
        for (std::size_t j = 0; j <= i; ++j)
            changes[j].second(fresh);
        // The deepest box is asked first. It has to notice a change several levels up by itself,
        // before a question to the card or the row could have brought those up to date.
        for (auto [k, f] : {std::pair{kept.pip, fresh.pip}, {kept.card, fresh.card}, {kept.row, fresh.row}}) {
            const Place a = PlaceOf(k->rect());
            const Place b = PlaceOf(f->rect());
            EXPECT_TRUE(a == b) << changes[i].first << ": " << k->name() << " " << Describe(a)
                                << " but afresh " << Describe(b);
        }
    }
}

// Counts its fits; fills its parent.
class CountedFit : public ScreenFitted {
public:
    ENGINE_CLONEABLE(CountedFit)
    int fits = 0;

protected:
    // Stretching changes the box's own layout, and that must not count as a reason for another
    // fit, or the box would be fitted again every frame.
    void Refit() override {
        ++fits;
        rectTransform().Stretch();
    }
};

TEST(LayoutCacheTest, AFittedBoxRefitsWhenAnythingAboveItReallyChangesAndOnlyThen) {
    World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& outer = GameObject::Create("Outer", &canvas);
    auto& inner = GameObject::Create("Inner", &outer);
    auto& box = GameObject::Create("Box", &inner);
    auto& fit = box.AddComponent<CountedFit>();
    auto& spare = GameObject::Create("Spare", &canvas);
    world.Step();
    world.Step();
    // How many fits the start takes is left open; the cases below count only from the value before
    // each change.
    ASSERT_GE(fit.fits, 1);

    // The cases run in this order on the same objects, and each starts from what the earlier ones
    // left: the inner box ends up under the spare one, and the fitted box directly under the outer
    // one.
    const struct {
        const char* change;
        std::function<void()> make;
        bool refits;
    } cases[] = {
        {"nothing", [] {}, false},
        {"an ancestor set to what it was", [&] { outer.rect().SetSizeDelta(outer.rect().sizeDelta()); },
         false},
        {"the box itself moved",
         [&] {
             box.rect().SetAnchoredPosition({5, 5});
         },
         false},
        {"a sibling branch moved",
         [&] {
             spare.rect().SetAnchoredPosition({70, 0});
         },
         false},
        {"two levels up moved",
         [&] {
             outer.rect().SetAnchoredPosition({10, 20});
         },
         true},
        {"the parent turned", [&] { inner.rect().SetLocalRotationY(30); }, true},
        {"the parent put under another box", [&] { inner.SetParent(&spare); }, true},
        {"the box put under another parent", [&] { box.SetParent(&outer); }, true},
        {"the screen resized", [&] { world.SetScreen(1080, 1920); }, true},
    };
    for (const auto& c : cases) {
        const int before = fit.fits;
        c.make();
        world.Step();
        // Exactly one fit per change: 0 would leave the box outdated, and 2 would mean that the
        // fit had set off another.
        EXPECT_EQ(fit.fits - before, c.refits ? 1 : 0) << c.change;
        // Without a fit the rectangles may differ: the box moved to (5, 5) stays there until the
        // next change above it stretches it back over its parent.
        if (c.refits) {
            EXPECT_EQ(box.rect().WorldRect(), box.rect().parent()->WorldRect()) << c.change;
        }
    }
}

}  // namespace
