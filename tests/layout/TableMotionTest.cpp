// A running match through resizes, and the order its moving cards are drawn in.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "layout/LayoutTestWorld.h"
#include "match/ReferencePlayer.h"
#include "table/MainSceneLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_ResetCards.h"

namespace {

using engine::Rect;
using engine::Vector2;

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A match played by the reference player, with the table's widgets at hand. The widget pointers in
// `w` lead into the scene loaded by OpenMatch, so they are looked up after it and hold only while
// that scene stays loaded.
class MatchOnScreen {
public:
    explicit MatchOnScreen(const ScreenShape& shape) : t(shape), player({}) {
        t.OpenMatch();
        player.NewMatch();
        w = FindMainSceneWidgets(t.world);
    }
    // The player acts before each step, so that the step already sees its input.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            player.BeforeFrame(t.world);
            t.world.Step();
        }
    }
    UI_Card& MyCard(int slot) const { return *w.m_UI_Hand->GetMyUICard(slot); }
    // Where the layout puts a slot: its tap button never moves.
    Vector2 Home(int slot) const {
        return w.m_UI_Hand->GetMyInput(slot)->rectTransform().WorldRect().center();
    }
    // A card counts as shown only when it is active and more than half opaque, which leaves out
    // cards that are faded out.
    bool Shown(const UI_Card& card) const {
        const auto* image = card.gameObject().GetComponent<engine::Image>();
        return card.gameObject().activeInHierarchy() && image && image->color.a > 0.5f;
    }

    // Declared first so that the world exists before the player and widgets, and is destroyed
    // after them.
    LayoutTestWorld t;
    ReferencePlayer player;
    MainSceneWidgets w;
};

TEST(ResizeTest, CardsDealtAfterAResizeLandInTheirSlotsAtTheNewSize) {
    MatchOnScreen m(kScreenShapes[0]);
    m.Play(60 * 10);
    ASSERT_TRUE(m.w.m_UI_Hand->gameObject().activeInHierarchy()) << "the match is in play";

    // The window goes full screen on a landscape display.
    m.t.SetShape({"full screen", 1920, 1080});
    // Per slot: the card's last seen centre, the number of frames it has stood still, and whether
    // it has moved since it last came to rest.
    std::array<Vector2, 4> last{};
    std::array<int, 4> still{};
    std::array<bool, 4> moved{};
    int landed = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        m.Play(1);
        for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
            // The recorded points follow the layout.
            ASSERT_LT(Distance(m.w.m_UI_Hand->GetMyScreenPosition(i), m.Home(i)), 0.5f);
            const UI_Card& card = m.MyCard(i);
            const Vector2 at = card.rectTransform().WorldRect().center();
            if (!m.Shown(card)) {
                // `last` and `moved` are kept while a card is hidden, so one that reappears
                // elsewhere is seen as having moved.
                still[i] = 0;
                continue;
            }
            // A card that moves in frame 10 and then stops counts 0, 1, 2, 3 over frames 10 to 13.
            // It is checked at exactly 3, so once for each rest and not again in every later
            // frame.
            still[i] = Distance(at, last[i]) < 0.01f ? still[i] + 1 : 0;
            // On frame 0 `last` still holds the origin, so the distance says nothing about
            // movement.
            if (still[i] == 0 && frame > 0) moved[i] = true;
            last[i] = at;
            // A card that has come to rest stands in its slot.
            if (still[i] == 3) {
                EXPECT_LT(Distance(at, m.Home(i)), 0.5f) << "slot " << i << " at frame " << frame;
                // Only cards that moved before this rest count as landed, and clearing the flag
                // makes the next landing need a new move.
                if (moved[i]) ++landed;
                moved[i] = false;
            }
        }
    }
    // The position check runs only for cards that come to rest, so this proves that at least one
    // did after moving.
    EXPECT_GT(landed, 0) << "a card was dealt into a slot after the resize";
}

TEST(ResizeTest, GoingFullScreenAndBackLeavesTheTableAsItWas) {
    MatchOnScreen m(kScreenShapes[0]);
    m.Play(60 * 10);
    // Takes rectangles and recorded points in a fixed order, so that the same index means the same
    // part in every snapshot.
    auto snapshot = [&] {
        std::vector<Rect> rects;
        std::vector<Vector2> points;
        for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
            rects.push_back(m.w.m_UI_Hand->GetMyInput(i)->rectTransform().WorldRect());
            rects.push_back(m.w.m_UI_Hand->GetOtherInput(i)->rectTransform().WorldRect());
            points.push_back(m.w.m_UI_Hand->GetMyScreenPosition(i));
            points.push_back(m.w.m_UI_Hand->GetOtherScreenPosition(i));
        }
        rects.push_back(m.w.m_UI_CenterDecks->GetLeftUICard()->rectTransform().WorldRect());
        rects.push_back(m.w.m_UI_CenterDecks->GetRightUICard()->rectTransform().WorldRect());
        rects.push_back(m.w.m_UI_MyInfo->gameObject().Find("SafeArea/Panel")->rect().WorldRect());
        rects.push_back(m.w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base")->rect().WorldRect());
        points.push_back(m.w.m_UI_CenterDecks->GetScreenPosition(true));
        points.push_back(m.w.m_UI_CenterDecks->GetScreenPosition(false));
        points.push_back(m.w.m_UI_MyInfo->GetDeckScreenPosition());
        points.push_back(m.w.m_UI_OtherInfo->GetDeckScreenPosition());
        return std::pair{rects, points};
    };
    const auto before = snapshot();
    m.t.SetShape({"full screen", 1920, 1080});
    // One frame lets the layout and the recorded points take up the new size before they are read.
    m.Play(1);
    const auto full = snapshot();
    m.t.SetShape(kScreenShapes[0]);
    m.Play(1);
    const auto after = snapshot();
    // If full screen moved nothing, the comparison of before and after would pass without testing
    // a return.
    EXPECT_NE(full.second, before.second) << "full screen moves the table";
    for (std::size_t i = 0; i < before.first.size(); ++i) {
        // A small tolerance in place of equality, because the positions are recomputed in floating
        // point.
        EXPECT_NEAR(after.first[i].x, before.first[i].x, 1e-3) << i;
        EXPECT_NEAR(after.first[i].y, before.first[i].y, 1e-3) << i;
        EXPECT_NEAR(after.first[i].width, before.first[i].width, 1e-3) << i;
        EXPECT_NEAR(after.first[i].height, before.first[i].height, 1e-3) << i;
    }
    for (std::size_t i = 0; i < before.second.size(); ++i)
        EXPECT_LT(Distance(after.second[i], before.second[i]), 1e-3) << i;
}

// The index of each object in the order the frame draws them.
int DrawIndex(engine::World& world, const engine::GameObject& object) {
    int index = 0;
    // Stays -1 for an object that is not drawn. A higher index is drawn later and so appears on
    // top.
    int found = -1;
    world.ForEachDrawn([&](const engine::GameObject& o) {
        if (&o == &object) found = index;
        ++index;
    });
    return found;
}

TEST(DrawOrderTest, ReadyAndDealtCardsFlyAboveTheCardsTheyPass) {
    MatchOnScreen m(kScreenShapes[0]);
    // The deal: each flying card above the decks it lands on.
    m.Play(20);
    engine::GameObject& dealing = *m.w.m_UI_Dealing->gameObject().Find("SafeArea");
    const engine::GameObject* flying = dealing.Find("0");
    ASSERT_NE(flying, nullptr);
    for (const char* deck : {"right", "left"}) {
        engine::GameObject& d = *dealing.Find(deck);
        // An undrawn deck would have index -1, and any drawn card would then pass the comparison
        // below.
        d.SetActive(true);  // shown here only to be ordered
        EXPECT_GT(DrawIndex(m.t.world, *flying), DrawIndex(m.t.world, d)) << deck;
        // Put back at once, so the match plays on with the deck as it was.
        d.SetActive(false);
    }

    // A Ready: the two lead cards above every hand card, which stay shown.
    m.Play(60 * 10);
    UI_ResetCards& ready = *m.w.m_UI_ResetCards;
    // Switched on by hand, so the order can be read without waiting for the match to reach a
    // Ready.
    ready.gameObject().SetActive(true);
    for (UI_Card* lead : {ready.GetLeftUICard(), ready.GetRightUICard()}) {
        const int leadIndex = DrawIndex(m.t.world, lead->gameObject());
        // The lead card must be drawn itself, otherwise its index of -1 could not be compared.
        ASSERT_GE(leadIndex, 0);
        for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
            for (UI_Card* card : {m.w.m_UI_Hand->GetMyUICard(i), m.w.m_UI_Hand->GetOtherUICard(i)}) {
                const int cardIndex = DrawIndex(m.t.world, card->gameObject());
                // Hand cards that are not drawn at this moment have no place in the order and are
                // passed over.
                if (cardIndex >= 0) {
                    EXPECT_GT(leadIndex, cardIndex) << card->gameObject().name();
                }
            }
        }
    }
}

}  // namespace
