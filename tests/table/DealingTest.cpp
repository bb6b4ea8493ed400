/*
 * Plays the card-dealing animation frame by frame and watches it from outside, through the
 * children of "SafeArea", the two deck objects, the card counter and the sounds played. The first
 * tests run the whole deal as the main scene layout builds it, including skipping it and starting
 * it twice. The later ones build a single flying card by hand and check its path, end values and
 * removal. Times become frame counts at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TableTestWorld.h"
#include "table/MainSceneLayout.h"
#include "table/UI_Dealing.h"
#include "table/UI_DealingCard.h"

namespace {

class DealingTest : public ::testing::Test {
protected:
    // The layout is built in t.world, so t has to be declared before dealing. The object is
    // switched on and one frame runs before each test body.
    DealingTest() : dealing(*BuildMainSceneLayout(t.world).m_UI_Dealing) {
        dealing.gameObject().SetActive(true);
        t.world.Step();
    }
    engine::GameObject& SafeArea() const { return *dealing.gameObject().Find("SafeArea"); }
    bool DeckShown(const char* name) const { return SafeArea().Find(name)->activeSelf(); }
    // Counts every child except the card template and the two decks, so any other object placed
    // under "SafeArea" would count as a card.
    int FlyingCards() const {
        int n = 0;
        for (const auto& child : SafeArea().children())
            if (child->name() != "original" && child->name() != "right" && child->name() != "left") ++n;
        return n;
    }

    TableTestWorld t;
    UI_Dealing& dealing;
};

struct Flight {
    std::string sprite;
    engine::Vector2 end;
};

TEST_F(DealingTest, DealsFiftyTwoNamedCardsInPairsThenEnds) {
    dealing.StartAnimation();
    EXPECT_TRUE(dealing.IsAnimation());
    EXPECT_FALSE(DeckShown("right"));
    EXPECT_FALSE(DeckShown("left"));
    std::map<int, Flight> seen;
    bool decksAppeared = false;
    int frames = 0;
    // The limit of 600 frames makes an animation that never ends fail instead of hanging the test.
    while (dealing.IsAnimation() && frames < 600) {
        for (const auto& child : SafeArea().children()) {
            auto* card = child->GetComponent<UI_DealingCard>();
            // Skips the template and cards that are already destroyed but still listed among the
            // children.
            if (!card || child->name() == "original" || child->IsDestroyed()) continue;
            const int number = std::stoi(child->name());
            // A card stays in the air for many frames; only its first sighting is recorded.
            if (!seen.count(number))
                seen[number] = {child->GetComponent<engine::Image>()->sprite, card->m_vecEnd};
        }
        t.world.Step();
        ++frames;
        // Frame 25 is at about 0.42 s, while the first pair lands at 0.5 s, frame 30.
        if (frames == 25) decksAppeared = DeckShown("right") && DeckShown("left");
    }
    EXPECT_FALSE(dealing.IsAnimation());
    EXPECT_EQ(dealing.m_nCount, 52);
    ASSERT_EQ(seen.size(), 52u);
    for (const auto& [number, flight] : seen) {
        // Even numbers fly to the right deck with sprite z02, odd ones to the left with z01.
        const bool right = number % 2 == 0;
        EXPECT_EQ(flight.sprite, right ? "z02" : "z01") << number;
        EXPECT_EQ(flight.end, right ? UI_Dealing::RIGHT_GOAL_POS : UI_Dealing::LEFT_GOAL_POS) << number;
    }
    // The decks appear when the first pair lands (0.5 s), not before 0.4 s.
    EXPECT_FALSE(decksAppeared);
    EXPECT_TRUE(DeckShown("right"));
    EXPECT_TRUE(DeckShown("left"));
    // The last pair leaves at 2.5 s and lands at 3.0 s: a little over 3 seconds.
    EXPECT_GE(frames, 180);
    // 3.0 s is 180 frames, and six more are allowed for frame rounding at the start and end.
    EXPECT_LE(frames, 186);
    EXPECT_EQ(FlyingCards(), 0);
    EXPECT_FALSE(SafeArea().Find("original")->activeSelf());
}

TEST_F(DealingTest, SkipBeforeTheFirstLandingShowsBothDecksAndNoCard) {
    dealing.StartAnimation();
    // Ten frames are about 0.17 s, so cards are in the air and none has landed.
    t.world.RunFrames(10);
    EXPECT_GT(FlyingCards(), 0);
    dealing.SkipAnimation();
    EXPECT_FALSE(dealing.IsAnimation());
    EXPECT_TRUE(DeckShown("right"));
    EXPECT_TRUE(DeckShown("left"));
    // Taken after the skip, so a card created in the next 60 frames would show up as a difference.
    const int created = dealing.m_nCount;
    t.world.RunFrames(60);
    EXPECT_EQ(FlyingCards(), 0);
    EXPECT_EQ(dealing.m_nCount, created);  // no more cards after the skip
    EXPECT_TRUE(DeckShown("right"));
}

TEST_F(DealingTest, StartWhileRunningIsRefused) {
    engine::LogCapture log;
    dealing.StartAnimation();
    t.world.RunFrames(3);
    // If the refused second start reset the deal, the counter would no longer match this value.
    const int created = dealing.m_nCount;
    dealing.StartAnimation();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "アニメーションしている"));
    EXPECT_EQ(dealing.m_nCount, created);
    EXPECT_TRUE(dealing.IsAnimation());
}

TEST_F(DealingTest, EachPairSoundsTwice) {
    dealing.StartAnimation();
    t.world.RunUntil([&] { return !dealing.IsAnimation(); }, 600);
    // One sound per card: 26 pairs make 52 plays.
    EXPECT_EQ(t.Plays("card_handout"), 52);
}

TEST_F(DealingTest, FlyingCardMovesScalesAndFadesThenGoes) {
    engine::GameObject& card = engine::GameObject::Create("Card", &SafeArea());
    card.rect().SetLocalPosition({-100.0f, 200.0f, 0.0f});
    card.rect().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& image = card.AddComponent<engine::Image>();
    auto& flying = card.AddComponent<UI_DealingCard>();
    flying.m_vecEnd = {100.0f, 0.0f};
    flying.m_fTime = 0.5f;
    flying.m_fEndScale = 1.0f;
    flying.m_StartColor = {1.0f, 1.0f, 1.0f, 0.0f};
    flying.m_EndColor = {1.0f, 0.0f, 1.0f, 1.0f};
    flying.StartAnimation();
    // 15 frames are 0.25 s of the 0.5 s flight, so each value is midway: x from -100 to 100 is 0,
    // y from 200 to 0 is 100, scale from 2 to 1 is 1.5, and alpha and green are 0.5.
    t.world.RunFrames(15);  // half-way
    EXPECT_NEAR(card.rect().localPosition().x, 0.0f, 1.0f);
    EXPECT_NEAR(card.rect().localPosition().y, 100.0f, 1.0f);
    EXPECT_NEAR(card.rect().localScale().y, 1.5f, 0.01f);
    EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(image.color.g, 0.5f, 0.01f);
    // 31 frames in all, one more than the 30 that the flight takes.
    t.world.RunFrames(16);
    // Gone with the end of its flight.
    EXPECT_EQ(SafeArea().Find("Card"), nullptr);
}

TEST_F(DealingTest, FlyingCardEndsExactlyAtItsEndValues) {
    engine::GameObject& card = engine::GameObject::Create("Card", &SafeArea());
    card.rect().SetLocalPosition({-100.0f, 200.0f, 0.0f});
    auto& image = card.AddComponent<engine::Image>();
    auto& flying = card.AddComponent<UI_DealingCard>();
    flying.m_vecEnd = {100.0f, 0.0f};
    flying.m_fEndScale = 0.5f;
    // Keeps the card after landing so that its final values can be read.
    flying.m_bAutoDestroy = false;
    flying.StartAnimation();
    t.world.RunFrames(30);  // the default flight takes 0.3 s
    // Compared exactly, since the last step must set the end values and not stop just short of
    // them. The flight takes 18 of the 30 frames.
    EXPECT_EQ(card.rect().localPosition().xy(), (engine::Vector2{100.0f, 0.0f}));
    EXPECT_EQ(card.rect().localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(image.color, (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));  // the default end colour
    EXPECT_FALSE(card.IsDestroyed());
}

TEST_F(DealingTest, ZeroFlightTimeStaysAFrameThenJumpsToTheEnd) {
    engine::GameObject& card = engine::GameObject::Create("Card", &SafeArea());
    card.rect().SetLocalPosition({-50.0f, 10.0f, 0.0f});
    card.AddComponent<engine::Image>();
    auto& flying = card.AddComponent<UI_DealingCard>();
    flying.m_vecEnd = {80.0f, -20.0f};
    flying.m_fTime = 0.0f;
    flying.m_bAutoDestroy = false;
    flying.StartAnimation();
    // Starting alone must not move the card, even with no flight time; the jump comes with the
    // next step.
    EXPECT_EQ(card.rect().localPosition().xy(), (engine::Vector2{-50.0f, 10.0f}));
    t.world.Step();
    EXPECT_EQ(card.rect().localPosition().xy(), (engine::Vector2{80.0f, -20.0f}));
    EXPECT_FALSE(card.IsDestroyed());
}

}  // namespace
