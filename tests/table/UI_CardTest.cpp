/*
 * Puts one card at a time through its state requests and checks the sprite, alpha, rotation and
 * error log that follow. Every fixture test starts from a fresh world and a fresh card on a
 * canvas. Requests go in through SetState; a turn or a flash then advances as the world steps its
 * frames, so the animation tests step the world and count. The frame limits rest on a step of
 * about 1/60 s, with 6 frames making 0.1 s.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TableTestWorld.h"
#include "table/UI_Card.h"

namespace {

// Ids run in blocks of 13 in the order s, h, d, c: id / 13 picks the letter and id % 13 + 1 the
// number, so 49 gives block 3, remainder 10, and "c11". The cases include both ends of each block,
// where an off-by-one would show.
TEST(UI_CardSpriteName, FaceNamesBySuitAndNumber) {
    const struct {
        int id;
        const char* name;
    } cases[] = {{0, "s01"},  {9, "s10"},  {12, "s13"}, {13, "h01"}, {25, "h13"},
                 {26, "d01"}, {38, "d13"}, {39, "c01"}, {49, "c11"}, {51, "c13"}};
    for (const auto& c : cases)
        EXPECT_EQ(UI_Card::GetCardSpriteName(c.id), c.name) << "card " << c.id;
}

class UI_CardTest : public ::testing::Test {
protected:
    TableTestWorld t;
    CardOnCanvas c;
    // Binds to the card inside c while the fixture is being constructed, so it has to stay
    // declared after c.
    UI_Card& card = *c.card;

    // Runs frames until the card leaves `state` (at most `limit`); the count.
    int FramesWhile(UI_Card::E_STATE state, int limit = 120) {
        int frames = 0;
        // The limit keeps a card that never leaves the state from hanging the run; the count
        // returned is then the limit itself.
        while (card.m_eState == state && frames < limit) {
            t.world.Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(UI_CardTest, NewCardIsUnsetWithTheBlackBackAndFullAlpha) {
    // NUM doubles as the state before the first SetState, which is why the three state queries
    // below are all false.
    EXPECT_EQ(card.m_eState, UI_Card::NUM);
    EXPECT_EQ(card.m_strBackSpriteName, "z01");
    EXPECT_EQ(card.m_strFrontSpriteName, "");
    EXPECT_FLOAT_EQ(card.m_fAlpha, 1.0f);
    EXPECT_FALSE(card.IsFront());
    EXPECT_FALSE(card.IsBack());
    EXPECT_FALSE(card.IsFlash());
}

TEST_F(UI_CardTest, AlphaIsClampedOnThePictureAndKeptUnclamped) {
    card.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(c.image().color.a, 1.0f);
    // The clamp applies to the picture's colour; the field keeps the number that was asked for.
    EXPECT_FLOAT_EQ(card.m_fAlpha, 1.5f);
    // A tint without the alpha flag gives the picture the stored alpha.
    card.SetColor({0.2f, 0.3f, 0.4f, 0.1f}, false);
    // The 0.1 in the tint is dropped and the stored 1.5 arrives as it is, without the clamp that
    // SetAlpha applies to the picture.
    EXPECT_EQ(c.image().color, (engine::Color{0.2f, 0.3f, 0.4f, 1.5f}));
    card.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(c.image().color.a, 0.0f);
    EXPECT_FLOAT_EQ(c.image().color.r, 0.2f);
    EXPECT_FLOAT_EQ(card.m_fAlpha, -0.5f);
}

TEST_F(UI_CardTest, TintKeepsAHiddenCardHiddenUnlessAlphaIsAsked) {
    card.SetAlpha(0.0f);
    card.SetColor({1.0f, 1.0f, 0.6f, 1.0f}, false);
    EXPECT_FLOAT_EQ(c.image().color.a, 0.0f);
    EXPECT_FLOAT_EQ(c.image().color.b, 0.6f);
    // With the flag set, the tint's own alpha reaches the picture and also replaces the stored
    // alpha, so the card becomes visible again.
    card.SetColor({1.0f, 1.0f, 1.0f, 0.6f}, true);
    EXPECT_FLOAT_EQ(c.image().color.a, 0.6f);
    EXPECT_FLOAT_EQ(card.m_fAlpha, 0.6f);
}

TEST_F(UI_CardTest, PictureChangesOnlyWhenAStateIsSet) {
    engine::LogCapture log;
    card.SetSpriteNameByFrontCardID(5);
    EXPECT_EQ(card.m_strFrontSpriteName, "s06");
    EXPECT_EQ(c.image().sprite, "z01");  // as laid out
    card.SetState(UI_Card::FRONT);
    EXPECT_EQ(c.image().sprite, "s06");
    EXPECT_TRUE(card.IsFront());
    // A new face on a card that is already FRONT shows by setting FRONT again.
    card.SetSpriteNameByFrontCardID(51);
    // Changing the face id replaces the stored name alone; the picture waits for the next
    // SetState.
    EXPECT_EQ(c.image().sprite, "s06");
    card.SetState(UI_Card::FRONT);
    EXPECT_EQ(c.image().sprite, "c13");
    card.SetSpriteName("", "z02");
    card.SetState(UI_Card::BACK);
    EXPECT_EQ(c.image().sprite, "z02");
    EXPECT_TRUE(card.IsBack());
    // A name the pool lacks leaves the image without a picture.
    card.SetSpriteName("x99", "z02");
    card.SetState(UI_Card::FRONT);
    EXPECT_EQ(c.image().sprite, "");
    // A missing sprite is not reported, so a wrong name shows up as an empty picture and not as a
    // log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UI_CardTest, TurnShowsTheOtherSideEdgeOnAndEndsTurnedOver) {
    card.SetSpriteNameByFrontCardID(0);
    card.SetState(UI_Card::FRONT);
    card.SetState(UI_Card::TURNING);
    EXPECT_EQ(card.m_eState, UI_Card::TURNING);  // started within the call
    EXPECT_FLOAT_EQ(card.rectTransform().localRotationY(), 0.0f);
    // The first half swings from 0 to 90 degrees in 0.2 s, so 0.1 s should give about 45.
    t.world.RunFrames(6);  // 0.1 s: half-way through the first half
    EXPECT_NEAR(card.rectTransform().localRotationY(), 45.0f, 1.0f);
    EXPECT_EQ(c.image().sprite, "s01");
    // 14 frames are about 0.233 s, or 0.033 s into the second half: 90 - 90 * 0.033 / 0.2 is about
    // 75 degrees, inside the bounds of 60 and 90 below.
    t.world.RunFrames(8);  // past 0.2 s: the back came up, turning back flat
    EXPECT_EQ(c.image().sprite, "z01");
    EXPECT_LT(card.rectTransform().localRotationY(), 90.0f);
    EXPECT_GT(card.rectTransform().localRotationY(), 60.0f);
    const int rest = FramesWhile(UI_Card::TURNING);
    // The 14 frames already run are added back. 0.4 s is 24 frames, so the turn may take one to
    // three frames more than that.
    EXPECT_GE(14 + rest, 25);  // a little over 0.4 s
    EXPECT_LE(14 + rest, 27);
    EXPECT_EQ(card.m_eState, UI_Card::BACK);
    EXPECT_FLOAT_EQ(card.rectTransform().localRotationY(), 0.0f);
    // And back again.
    card.SetState(UI_Card::TURNING);
    FramesWhile(UI_Card::TURNING);
    EXPECT_TRUE(card.IsFront());
    EXPECT_EQ(c.image().sprite, "s01");
}

TEST_F(UI_CardTest, RequestsDuringATurnAreRefusedAndTheTurnGoesOn) {
    engine::LogCapture log;
    card.SetState(UI_Card::FRONT);
    card.SetState(UI_Card::TURNING);
    t.world.RunFrames(3);
    card.SetState(UI_Card::FRONT);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TURNINGのときに変更不可"));
    EXPECT_EQ(card.m_eState, UI_Card::TURNING);
    FramesWhile(UI_Card::TURNING);
    EXPECT_TRUE(card.IsBack());
}

TEST_F(UI_CardTest, FlashBlinksAHiddenCardTwiceAndLeavesItHidden) {
    engine::LogCapture log;
    card.SetState(UI_Card::BACK);
    card.SetAlpha(0.0f);
    card.SetState(UI_Card::FLASH);
    EXPECT_TRUE(card.IsFlash());
    card.SetState(UI_Card::BACK);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FLASHのときに変更不可"));
    float highest = 0.0f;
    int dips = 0;
    float previous = c.image().color.a;
    int frames = 0;
    while (card.IsFlash() && frames < 120) {
        t.world.Step();
        ++frames;
        const float a = c.image().color.a;
        highest = std::max(highest, a);
        // A dip is one frame that takes the alpha from above 0.5 to 0.5 or less. The IsFlash check
        // leaves out the drop on the frame that ends the flash and hides the card again.
        if (card.IsFlash() && previous > 0.5f && a <= 0.5f) ++dips;
        previous = a;
    }
    EXPECT_GT(highest, 0.9f);
    EXPECT_EQ(dips, 2);
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 27);
    EXPECT_TRUE(card.IsBack());
    // The flash drives the alpha up and down, yet the 0 from before it must be back in both the
    // picture and the field.
    EXPECT_FLOAT_EQ(c.image().color.a, 0.0f);
    EXPECT_FLOAT_EQ(card.m_fAlpha, 0.0f);
}

TEST_F(UI_CardTest, StatesOutOfRangeAreLoggedAndIgnored) {
    engine::LogCapture log;
    card.SetState(UI_Card::FRONT);
    card.SetState(UI_Card::NUM);
    card.SetState(static_cast<UI_Card::E_STATE>(9));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "9は範囲外"));
    EXPECT_TRUE(card.IsFront());
    // A corrupt current state is reported, then the request is served.
    card.m_eState = static_cast<UI_Card::E_STATE>(-1);
    // The field was written directly because SetState would refuse -1 as a request.
    card.SetState(UI_Card::BACK);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
    EXPECT_TRUE(card.IsBack());
}

TEST_F(UI_CardTest, HidingATurningCardFinishesTheTurn) {
    card.SetState(UI_Card::FRONT);
    card.SetState(UI_Card::TURNING);
    t.world.RunFrames(5);
    // No frame is stepped between this call and the checks, so the turn has to be completed while
    // the object is being deactivated.
    card.gameObject().SetActive(false);
    EXPECT_TRUE(card.IsBack());
    EXPECT_FLOAT_EQ(card.rectTransform().localRotationY(), 0.0f);
    card.gameObject().SetActive(true);
    // A card still marked TURNING would refuse this request, so its success shows that the state
    // was really released.
    card.SetState(UI_Card::FRONT);
    EXPECT_TRUE(card.IsFront());
}

TEST_F(UI_CardTest, ButtonActiveSwitchesTheCardsTapButton) {
    auto* button = card.gameObject().GetComponent<engine::Button>();
    card.ButtonActive(false);
    EXPECT_FALSE(button->interactable);
    card.ButtonActive(true);
    EXPECT_TRUE(button->interactable);
}

}  // namespace
