// Every scene at every screen shape: what a player touches lies inside the
// safe area, and the table's parts keep clear of each other.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CoverScreen.h"
#include "layout/LayoutTestWorld.h"
#include "match/ReferencePlayer.h"
#include "table/MainSceneLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"

namespace {

using engine::Rect;

// Each edge may stick out by up to `slack` pixels, which absorbs rounding: an inner left edge at
// -0.8 still lies inside an outer one at 0, one at -1.5 does not.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1.0f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Here the slack forgives a shallow overlap: the rectangles must share more than `slack` pixels on
// both axes. If one ends at x = 100 and the other starts at 99.5, then 99.5 + 1 < 100 is false and
// they count as clear.
bool Overlap(const Rect& a, const Rect& b, float slack = 1.0f) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// Climbs to the root by recursion and joins the names on the way back, so a failure message names
// one control among many with the same name.
std::string PathOf(const engine::GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// The walk starts at the object itself, so a mask or cover on the button counts as well as one on
// an ancestor.
bool UnderMaskOrCover(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<engine::RectMask>() || p->GetComponent<engine::CoverScreen>()) return true;
    return false;
}

// The buttons a player can see and reach, except those that cover the whole
// screen on purpose and those inside a scrolled list.
std::vector<const engine::GameObject*> Controls(engine::World& world) {
    // The pointers belong to the world and must not be used after its scene changes or the world
    // is destroyed.
    std::vector<const engine::GameObject*> controls;
    world.ForEachDrawn([&](const engine::GameObject& o) {
        if (o.GetComponent<engine::Button>() && !UnderMaskOrCover(o)) controls.push_back(&o);
    });
    return controls;
}

class ScreenShapeLayoutTest : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ScreenShapeLayoutTest, EveryScreensControlsLieInsideTheSafeArea) {
    const ScreenShape& shape = GetParam();
    for (const char* scene : {"Title", "Menu", "Config", "Explain", "Log", "Result"}) {
        // Every scene gets a world of its own, destroyed at the end of the pass together with the
        // objects that `controls` points to.
        LayoutTestWorld t(shape);
        t.OpenScreen(scene);
        // 90 frames at the fixed step of 1/60 second are 1.5 seconds of game time.
        t.world.RunFrames(90);
        SCOPED_TRACE(scene);
        const Rect safe = t.world.safeArea();
        const auto controls = Controls(t.world);
        // The title is one tap anywhere; every other screen has buttons.
        if (std::string(scene) != "Title") {
            // Without this a screen that drew no button would pass, since the loop below would
            // have nothing to check.
            EXPECT_FALSE(controls.empty());
        }
        for (const engine::GameObject* control : controls) {
            const Rect r = control->rect().WorldRect();
            EXPECT_TRUE(Inside(r, safe))
                << PathOf(*control) << " at " << Describe(r) << " outside the safe area " << Describe(safe);
        }
    }
}

TEST_P(ScreenShapeLayoutTest, TheTablesPartsKeepInsideTheSafeAreaAndClearOfEachOther) {
    const ScreenShape& shape = GetParam();
    LayoutTestWorld t(shape);
    t.OpenMatch();
    // The reference player acts through BeforeFrame, which is called ahead of each step once the
    // match is in play below.
    ReferencePlayer player({});
    player.NewMatch();
    const MainSceneWidgets w = FindMainSceneWidgets(t.world);
    ASSERT_NE(w.m_UI_Hand, nullptr);
    // Two bounds are used: the whole screen while the deal is running, and the narrower safe area
    // once the cards are in play.
    const Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const Rect safe = t.world.safeArea();
    // A missing part is reported and gives an empty rectangle, so the remaining checks still run.
    // ASSERT_NE cannot stand here because it returns without a value, and this lambda returns a
    // Rect.
    auto rectOf = [](engine::Component& widget, const std::string& path) {
        engine::GameObject* part = widget.gameObject().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part ? part->rect().WorldRect() : Rect{};
    };

    // During the deal the panels are pushed towards the edges: their names
    // and the level still show whole.
    t.world.RunFrames(60);
    // These are held to the screen and not to the safe area, because the pushed-out panels may
    // enter the insets at this moment.
    EXPECT_TRUE(Inside(rectOf(*w.m_UI_MyInfo, "SafeArea/Panel/Name"), screen));
    EXPECT_TRUE(Inside(rectOf(*w.m_UI_OtherInfo, "SafeArea/Base/Name"), screen));
    EXPECT_TRUE(Inside(rectOf(*w.m_UI_OtherInfo, "SafeArea/Base/Level"), screen));

    // In play.
    for (int i = 0; i < 60 * 10; ++i) {
        // 600 frames, or ten seconds of game time, carry the match past the deal. The player is
        // given its turn before every step.
        player.BeforeFrame(t.world);
        t.world.Step();
    }
    // If the hand is not active the match has not reached play, and the positions below would say
    // nothing about it.
    ASSERT_TRUE(w.m_UI_Hand->gameObject().activeInHierarchy());
    struct Part {
        std::string name;
        Rect rect;
    };
    // Gathers both sides' slots, the two piles and the two panels in one list, so that a part
    // added here is checked against the safe area and against all the others.
    std::vector<Part> parts;
    for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
        parts.push_back({"my slot " + std::to_string(i), rectOf(*w.m_UI_Hand, UI_Hand::MyInputPath(i))});
        parts.push_back(
            {"other slot " + std::to_string(i), rectOf(*w.m_UI_Hand, UI_Hand::OtherInputPath(i))});
    }
    parts.push_back({"right pile", rectOf(*w.m_UI_CenterDecks, "SafeArea/Cards/rightFrame")});
    parts.push_back({"left pile", rectOf(*w.m_UI_CenterDecks, "SafeArea/Cards/leftFrame")});
    parts.push_back({"my panel", rectOf(*w.m_UI_MyInfo, "SafeArea/Panel")});
    parts.push_back({"other panel", rectOf(*w.m_UI_OtherInfo, "SafeArea/Base")});
    for (std::size_t a = 0; a < parts.size(); ++a) {
        EXPECT_TRUE(Inside(parts[a].rect, safe)) << parts[a].name << " " << Describe(parts[a].rect);
        // Starting at a + 1 compares each pair once and never a part with itself: for three parts
        // the pairs are 0-1, 0-2 and 1-2.
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(Overlap(parts[a].rect, parts[b].rect)) << parts[a].name << " and " << parts[b].name;
    }
    // Within each panel: the name, the level and the deck with its count.
    const std::vector<std::pair<std::string, std::string>> apart = {
        {"SafeArea/Panel/Name", "SafeArea/Panel/DeckPlace"},
        {"SafeArea/Base/Name", "SafeArea/Base/DeckPlace"},
        {"SafeArea/Base/Level", "SafeArea/Base/DeckPlace"},
        {"SafeArea/Base/Name", "SafeArea/Base/Level"},
    };
    for (const auto& [one, other] : apart) {
        // rfind with position 0 tests for a prefix. The first path of a pair picks the widget for
        // both, so the two paths of a pair must lie in the same panel.
        engine::Component& widget = one.rfind("SafeArea/Panel", 0) == 0
                                        ? static_cast<engine::Component&>(*w.m_UI_MyInfo)
                                        : static_cast<engine::Component&>(*w.m_UI_OtherInfo);
        EXPECT_FALSE(Overlap(rectOf(widget, one), rectOf(widget, other))) << one << " and " << other;
        EXPECT_TRUE(Inside(rectOf(widget, one), safe)) << one;
    }
}

// A prompt over the table lies wholly inside the play area or wholly outside
// it: none crosses its gold outline.
TEST_P(ScreenShapeLayoutTest, PromptsKeepClearOfThePlayAreasOutline) {
    LayoutTestWorld t(GetParam());
    t.OpenMatch();
    const MainSceneWidgets w = FindMainSceneWidgets(t.world);
    // The prompts are switched on by hand, so the test need not play until the match asks for
    // them. Both are measured together after one step.
    w.m_UI_SelectNextLead->gameObject().SetActive(true);
    w.m_UI_SelectSide->gameObject().SetActive(true);
    t.world.Step();
    const engine::GameObject* area = t.world.FindRoot("Canvas")->Find("Table/SafeArea/PlayArea");
    ASSERT_NE(area, nullptr);
    const Rect outline = area->rect().WorldRect();
    const std::vector<std::pair<engine::Component*, std::string>> prompts = {
        {w.m_UI_SelectNextLead, "SafeArea/Box"},
        {w.m_UI_SelectNextLead, "SafeArea/Text"},
        {w.m_UI_SelectSide, "SafeArea/Text"},
        {w.m_UI_SelectSide, "SafeArea/Panel/Black"},
        {w.m_UI_SelectSide, "SafeArea/Panel/Black/Label"},
        {w.m_UI_SelectSide, "SafeArea/Panel/Red"},
        {w.m_UI_SelectSide, "SafeArea/Panel/Red/Label"},
    };
    for (const auto& [widget, path] : prompts) {
        const engine::GameObject* part = widget->gameObject().Find(path);
        ASSERT_NE(part, nullptr) << path;
        const Rect r = part->rect().WorldRect();
        // With no slack, a prompt may touch the outline but not cross it. For an outline from x =
        // 0 to 500 and a prompt from 480 to 520 at a height within it, Inside fails as 520 > 500
        // and Overlap holds as 480 < 500, so the check fails.
        EXPECT_TRUE(Inside(r, outline, 0.0f) || !Overlap(r, outline, 0.0f))
            << widget->gameObject().name() << "/" << path << " " << Describe(r) << " crosses "
            << Describe(outline);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeLayoutTest, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& info) {
                             // A copy of the name is changed in place, as the shape's own name is
                             // constant and also serves elsewhere.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
