/*
 * Exercises the widgets of the match table through a real scene layout: their child paths, texts,
 * positions, visibility and the events raised by taps. The fixture builds the layout, shows the
 * widgets for one frame so that they note their slot positions, then hides them again, so a test
 * that taps the screen first activates the widget it aims at. A tap is sent to the world and
 * followed by a step before its effect is checked. Screen points for taps on buttons come from the
 * widgets themselves, which ties layout, input handling and events together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableTestWorld.h"
#include "table/AdjustToSafeArea.h"
#include "table/MainSceneLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_DealingCard.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_Ready.h"
#include "table/UI_ResetCards.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"
#include "table/Utility.h"

namespace {

// The match scene's table, shown for one frame as the match set-up does, so
// that the widgets have recorded their slot positions.
class TableWidgetsTest : public ::testing::Test {
protected:
    TableWidgetsTest() : w(BuildMainSceneLayout(t.world)) {
        for (engine::Component* widget : All())
            widget->gameObject().SetActive(true);
        t.world.Step();
        // Tests therefore start with hidden widgets; those that only read state or call methods
        // need not activate them.
        for (engine::Component* widget : All())
            widget->gameObject().SetActive(false);
    }
    std::vector<engine::Component*> All() const {
        return {w.m_UI_Dealing,         w.m_UI_MyInfo,         w.m_UI_OtherInfo,   w.m_UI_Hand,
                w.m_UI_TutorialMessage, w.m_UI_SelectSide,     w.m_UI_CenterDecks, w.m_UI_ResetCards,
                w.m_UI_Ready,           w.m_UI_SelectNextLead, w.m_UI_Winner};
    }
    static engine::Text& TextAt(const engine::Component& widget, const std::string& path) {
        auto* text = widget.gameObject().Find<engine::Text>(path);
        EXPECT_NE(text, nullptr) << path;
        return *text;
    }

    // Has to stay declared before w, whose initializer builds the layout in this world.
    TableTestWorld t;
    MainSceneWidgets w;
};

TEST_F(TableWidgetsTest, EveryWidgetAndChildPathExists) {
    // The search through the scene must arrive at the very objects the builder returned, hence the
    // comparison of pointers.
    const MainSceneWidgets found = FindMainSceneWidgets(t.world);
    EXPECT_EQ(found.m_UI_Hand, w.m_UI_Hand);
    EXPECT_EQ(found.m_UI_Winner, w.m_UI_Winner);
    for (engine::Component* widget : All()) {
        ASSERT_NE(widget, nullptr);
        EXPECT_NE(widget->gameObject().Find<AdjustToSafeArea>("SafeArea"), nullptr)
            << widget->gameObject().name();
    }
    // Paths are relative to the widget. The ready and next-lead widgets have no row here; the loop
    // above covers them by their safe area alone. Gray stands beside SafeArea, not under it.
    const struct {
        engine::Component* widget;
        std::vector<std::string> paths;
    } table[] = {
        {w.m_UI_Hand,
         {"SafeArea/Cards", "SafeArea/Cards/my0", "SafeArea/Cards/my3", "SafeArea/Cards/other0",
          "SafeArea/Cards/other3", "SafeArea/Input/my0", "SafeArea/Input/my3", "SafeArea/Input/other0",
          "SafeArea/Input/other3"}},
        {w.m_UI_CenterDecks,
         {"SafeArea/Cards/left", "SafeArea/Cards/right", "SafeArea/Cards/leftFrame",
          "SafeArea/Cards/rightFrame"}},
        {w.m_UI_ResetCards, {"SafeArea/Cards", "SafeArea/Cards/left", "SafeArea/Cards/right"}},
        {w.m_UI_MyInfo,
         {"SafeArea/Panel", "SafeArea/Panel/Name", "SafeArea/Panel/Deck", "SafeArea/Panel/Deck/Text"}},
        {w.m_UI_OtherInfo,
         {"SafeArea/Base", "SafeArea/Base/Name", "SafeArea/Base/Level", "SafeArea/Base/Deck",
          "SafeArea/Base/Deck/Text"}},
        {w.m_UI_SelectSide,
         {"SafeArea/Panel", "SafeArea/Panel/Black", "SafeArea/Panel/Red", "Gray", "SafeArea/Text"}},
        {w.m_UI_Winner, {"SafeArea/Text"}},
        {w.m_UI_Dealing, {"SafeArea/original", "SafeArea/right", "SafeArea/left"}},
        {w.m_UI_TutorialMessage, {"SafeArea/Text"}},
    };
    for (const auto& row : table)
        for (const auto& path : row.paths)
            EXPECT_NE(row.widget->gameObject().Find(path), nullptr)
                << row.widget->gameObject().name() << "/" << path;
    // The path table names only the outer slots 0 and 3; this loop reaches the inner ones too,
    // through the getters.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(w.m_UI_Hand->GetMyUICard(i), nullptr);
        EXPECT_NE(w.m_UI_Hand->GetOtherUICard(i), nullptr);
        EXPECT_NE(w.m_UI_Hand->GetMyInput(i), nullptr);
        EXPECT_NE(w.m_UI_Hand->GetOtherInput(i), nullptr);
    }
    EXPECT_NE(w.m_UI_CenterDecks->GetLeftButton(), nullptr);
    EXPECT_NE(w.m_UI_MyInfo->GetDeck(), nullptr);
    EXPECT_NE(w.m_UI_OtherInfo->GetDeck(), nullptr);
    EXPECT_EQ(w.m_UI_Dealing->m_UI_DealingCard->gameObject().name(), "original");
    ASSERT_NE(SpritePooler::GetInstance(), nullptr);
    EXPECT_EQ(SpritePooler::GetInstance()->m_Sprites.size(), 54u);
}

TEST_F(TableWidgetsTest, DeckCountHidesTheDeckAtZeroOrBelow) {
    UI_InfoBase* panels[] = {w.m_UI_MyInfo, w.m_UI_OtherInfo};
    for (UI_InfoBase* info : panels) {
        engine::GameObject& deck = info->GetDeck()->gameObject();
        info->SetCardNum(26);
        EXPECT_TRUE(deck.activeSelf());
        EXPECT_EQ(TextAt(*info, info->PanelPath() + "/Deck/Text").text, "26");
        info->SetCardNum(0);
        EXPECT_FALSE(deck.activeSelf());
        // Shows the deck again first; otherwise it would still be hidden from the zero above and
        // the check for -3 would prove nothing.
        info->SetCardNum(5);
        info->SetCardNum(-3);
        EXPECT_FALSE(deck.activeSelf());
    }
}

TEST_F(TableWidgetsTest, LevelAndNameTextsAreSetEvenWhenHidden) {
    // Levels are counted from zero and shown from one: 0 reads Lv.1 and 4 reads Lv.5.
    w.m_UI_OtherInfo->SetLevel(true, 0);
    EXPECT_EQ(TextAt(*w.m_UI_OtherInfo, "SafeArea/Base/Level").text, "Lv.1");
    EXPECT_TRUE(w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Level")->activeSelf());
    w.m_UI_OtherInfo->SetLevel(false, 4);
    EXPECT_EQ(TextAt(*w.m_UI_OtherInfo, "SafeArea/Base/Level").text, "Lv.5");
    EXPECT_FALSE(w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Level")->activeSelf());
    UI_InfoBase& mine = *w.m_UI_MyInfo;
    mine.SetName(false, "たろう");
    EXPECT_EQ(TextAt(mine, "SafeArea/Panel/Name").text, "たろう");
    EXPECT_FALSE(mine.gameObject().Find("SafeArea/Panel/Name")->activeSelf());
    mine.SetBaseColor(UI_InfoBase::HIGHLIGHT_COLOR);
    EXPECT_EQ(mine.gameObject().Find<engine::Image>("SafeArea/Panel")->color, UI_InfoBase::HIGHLIGHT_COLOR);
}

TEST_F(TableWidgetsTest, PanelsMoveBetweenLowAndNormalKeepingTheirX) {
    auto& mine = w.m_UI_MyInfo->gameObject().Find("SafeArea/Panel")->rect();
    auto& theirs = w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base")->rect();
    EXPECT_FLOAT_EQ(mine.anchoredPosition().y, UI_MyInfo::LOW_POSITION);  // as laid out
    EXPECT_FLOAT_EQ(theirs.anchoredPosition().y, UI_OtherInfo::LOW_POSITION);
    // A distinct x to follow: it has to be 12 after both moves, while y goes to 0 and then to
    // -100.
    mine.SetAnchoredPosition({12.0f, mine.anchoredPosition().y});
    w.m_UI_MyInfo->SetNormalPosition();
    w.m_UI_OtherInfo->SetNormalPosition();
    EXPECT_EQ(mine.anchoredPosition(), (engine::Vector2{12.0f, 0.0f}));
    EXPECT_FLOAT_EQ(theirs.anchoredPosition().y, 0.0f);
    w.m_UI_MyInfo->SetLowPosition();
    EXPECT_EQ(mine.anchoredPosition(), (engine::Vector2{12.0f, -100.0f}));
    // The deck's screen point follows the panel; the upper one goes up when low.
    const float normal = w.m_UI_OtherInfo->GetDeckScreenPosition().y;
    // The normal height had to be read before this move, as the same getter then reports the
    // shifted point.
    w.m_UI_OtherInfo->SetLowPosition();
    EXPECT_FLOAT_EQ(w.m_UI_OtherInfo->GetDeckScreenPosition().y, normal + 100.0f);
}

TEST_F(TableWidgetsTest, VersusDeckCountReadsUpsideDown) {
    w.m_UI_OtherInfo->SetCardNumVersusMode();
    const auto& count = w.m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Deck/Text")->rect();
    // Negating x and y together is a half turn, not a mirror image: a point at (3, 2) lands on
    // (-3, -2). My own count keeps its plain scale.
    EXPECT_EQ(count.localScale(), (engine::Vector3{-1.0f, -1.0f, 1.0f}));
    const auto& mine = w.m_UI_MyInfo->gameObject().Find("SafeArea/Panel/Deck/Text")->rect();
    EXPECT_EQ(mine.localScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(TableWidgetsTest, FrameMarksExactlyOnePileAndDontInteractLeavesNone) {
    auto& decks = *w.m_UI_CenterDecks;
    auto shown = [&](const char* path) { return decks.gameObject().Find(path)->activeSelf(); };
    // Each call sets both frames, one on and one off, so switching sides needs no clearing call in
    // between.
    decks.SetFrame(true);
    EXPECT_TRUE(shown(UI_CenterDecks::RIGHT_FRAME_PATH));
    EXPECT_FALSE(shown(UI_CenterDecks::LEFT_FRAME_PATH));
    decks.SetFrame(false);
    EXPECT_FALSE(shown(UI_CenterDecks::RIGHT_FRAME_PATH));
    EXPECT_TRUE(shown(UI_CenterDecks::LEFT_FRAME_PATH));
    // Takes away both frames and also the use of both buttons, so marking a pile and accepting
    // taps end together.
    decks.DontInteract();
    EXPECT_FALSE(shown(UI_CenterDecks::RIGHT_FRAME_PATH));
    EXPECT_FALSE(shown(UI_CenterDecks::LEFT_FRAME_PATH));
    EXPECT_FALSE(decks.GetLeftButton()->interactable);
    EXPECT_FALSE(decks.GetRightButton()->interactable);
}

TEST_F(TableWidgetsTest, PileTapsReachTheirButtonsUnlessTheyDontInteract) {
    auto& decks = *w.m_UI_CenterDecks;
    // Needed before the taps below, since the fixture left the widget hidden.
    decks.gameObject().SetActive(true);
    int right = 0;
    int left = 0;
    decks.GetRightButton()->onClick.AddListener([&] { ++right; });
    decks.GetLeftButton()->onClick.AddListener([&] { ++left; });
    t.world.Tap(decks.GetScreenPosition(true));
    t.world.Step();
    t.world.Tap(decks.GetScreenPosition(false));
    t.world.Step();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 1);
    decks.DontInteract();
    t.world.Tap(decks.GetScreenPosition(true));
    t.world.Step();
    EXPECT_EQ(right, 1);
}

TEST_F(TableWidgetsTest, SetCardsSpriteHidesEmptySlotsAndKeepsOldPictures) {
    auto& hand = *w.m_UI_Hand;
    // Ids run through blocks of 13, and the number in the name is the remainder plus one: 5 gives
    // s06, 20 is 13 + 7 and gives h08, 51 is 39 + 12 and gives c13. The -1 stands for an empty
    // slot and hides the card.
    hand.SetMyCardsSprite({5, -1, 20, 51});
    const char* faces[] = {"s06", nullptr, "h08", "c13"};
    for (int i = 0; i < 4; ++i) {
        UI_Card* card = hand.GetMyUICard(i);
        EXPECT_EQ(card->gameObject().activeSelf(), faces[i] != nullptr) << i;
        if (!faces[i]) continue;
        EXPECT_EQ(card->m_strFrontSpriteName, faces[i]);
        EXPECT_EQ(card->m_strBackSpriteName, "z01");
        EXPECT_EQ(card->gameObject().GetComponent<engine::Image>()->sprite, "z01");  // until a state is set
    }
    // Setting the sprite names alone leaves the back showing; this call is what puts the face on
    // the image.
    hand.SetMyAllCards(UI_Card::FRONT);
    EXPECT_EQ(hand.GetMyUICard(2)->gameObject().GetComponent<engine::Image>()->sprite, "h08");
    EXPECT_TRUE(hand.GetMyUICard(1)->IsFront());  // hidden slots too
    hand.SetOtherCardsSprite({13, 14, 15, 16});
    hand.SetOtherAllCards(UI_Card::BACK);
    EXPECT_EQ(hand.GetOtherUICard(0)->m_strFrontSpriteName, "h01");
    EXPECT_TRUE(hand.GetOtherUICard(3)->IsBack());
}

TEST_F(TableWidgetsTest, RecordedPositionsAreTheHomePointsWhateverMovesLater) {
    auto& hand = *w.m_UI_Hand;
    auto& decks = *w.m_UI_CenterDecks;
    // Both points were recorded in the fixture's single frame, when the cards stood in their
    // laid-out places, and are copied before anything is moved.
    const engine::Vector2 home = hand.GetMyScreenPosition(2);
    const engine::Vector2 right = decks.GetScreenPosition(true);
    EXPECT_EQ(home, hand.GetMyUICard(2)->rectTransform().position().xy());
    EXPECT_LT(home.y, right.y);                            // my hand is below the piles
    EXPECT_GT(hand.GetOtherScreenPosition(2).y, right.y);  // the other hand above
    EXPECT_GT(right.x, decks.GetScreenPosition(false).x);  // right pile on the right
    EXPECT_LT(hand.GetMyScreenPosition(0).x, hand.GetMyScreenPosition(3).x);
    // Put a card on the pile and the pile elsewhere: the records stay.
    hand.gameObject().SetActive(true);
    decks.gameObject().SetActive(true);
    Utility::SetUIAtScreenPoint(hand.GetMyUICard(2)->rectTransform(), right);
    // Going from a screen point to a UI position can round, so the result is compared within a
    // thousandth.
    EXPECT_NEAR(hand.GetMyUICard(2)->rectTransform().position().x, right.x, 1e-3);
    EXPECT_NEAR(hand.GetMyUICard(2)->rectTransform().position().y, right.y, 1e-3);
    decks.GetRightUICard()->rectTransform().SetAnchoredPosition({300.0f, 300.0f});
    // Gives the active widgets a frame after the moves, in which a position recorded anew would
    // show up in the two checks below.
    t.world.Step();
    EXPECT_EQ(hand.GetMyScreenPosition(2), home);
    EXPECT_EQ(decks.GetScreenPosition(true), right);
}

TEST_F(TableWidgetsTest, SlotTapsRaiseOnlyTheirHandsEvent) {
    auto& hand = *w.m_UI_Hand;
    std::vector<int> mine;
    std::vector<int> theirs;
    hand.m_MyHandEvent.AddListener([&](int i) { mine.push_back(i); });
    hand.m_OtherHandEvent.AddListener([&](int i) { theirs.push_back(i); });
    // Calls the handler directly, so no step is needed before the event is checked, unlike the
    // taps below.
    hand.ClickOtherCard(2);
    EXPECT_TRUE(mine.empty());
    EXPECT_EQ(theirs, std::vector<int>{2});
    // Through the tap buttons on screen.
    hand.gameObject().SetActive(true);
    t.world.Tap(hand.GetMyScreenPosition(3));
    t.world.Step();
    t.world.Tap(hand.GetOtherScreenPosition(1));
    t.world.Step();
    EXPECT_EQ(mine, std::vector<int>{3});
    EXPECT_EQ(theirs, (std::vector<int>{2, 1}));
    // A disabled slot button delivers nothing.
    hand.GetMyInput(0)->interactable = false;
    t.world.Tap(hand.GetMyScreenPosition(0));
    t.world.Step();
    // The earlier 3 must stay the only entry; with the button still enabled this tap would add a
    // 0.
    EXPECT_EQ(mine, std::vector<int>{3});
}

TEST_F(TableWidgetsTest, SideChoiceButtonsAndGettingDeactivation) {
    auto& side = *w.m_UI_SelectSide;
    side.gameObject().SetActive(true);
    int black = 0;
    int red = 0;
    side.GetClickBlackEvent().AddListener([&] { ++black; });
    side.GetClickRedEvent().AddListener([&] { ++red; });
    t.world.Tap(side.GetRedScreenPosition());
    t.world.Step();
    EXPECT_EQ(red, 1);
    EXPECT_EQ(black, 0);
    // A tap on the backdrop chooses nothing.
    t.world.Tap({5.0f, 5.0f});
    t.world.Step();
    // One is left over from the tap on red, so a sum of 1 means that the backdrop added nothing.
    EXPECT_EQ(red + black, 1);
    side.DeactiveInGetting();
    EXPECT_FALSE(side.gameObject().Find("Gray")->activeSelf());
    EXPECT_FALSE(side.gameObject().Find("SafeArea/Text")->activeSelf());
    EXPECT_TRUE(side.gameObject().Find("SafeArea/Panel/Black")->activeSelf());
    // A button put at a screen point stands there.
    const engine::Vector2 target = w.m_UI_MyInfo->GetDeckScreenPosition();
    // The place is read back through the getter, which must report where the button stands now,
    // unlike the recorded points of the hand and the piles.
    Utility::SetUIAtScreenPoint(side.GetBlackRectTrans(), target);
    EXPECT_NEAR(side.GetBlackScreenPosition().x, target.x, 1e-3);
    EXPECT_NEAR(side.GetBlackScreenPosition().y, target.y, 1e-3);
    // Moving the button doesn't change its parent: it still hangs under the panel, compared by
    // address since two boxes could have equal values.
    EXPECT_EQ(&side.GetBlackRectTrans().gameObject().parent()->rect(), &side.GetPanelRectTrans());
}

TEST_F(TableWidgetsTest, WinnerBannerKeepsTheRichText) {
    const std::string text = "<size=100>１Ｐの<color=#0000FFFF>勝利</color></size>";
    // The markup has to reach the text component unchanged; stripping or converting tags in
    // SetText would break the exact comparison.
    w.m_UI_Winner->SetText(text);
    EXPECT_EQ(TextAt(*w.m_UI_Winner, "SafeArea/Text").text, text);
}

TEST_F(TableWidgetsTest, ResetCardsShareTheirBoxWithTheFlight) {
    auto& reset = *w.m_UI_ResetCards;
    // Addresses are compared, so the box handed out has to be the very parent of the cards, and a
    // position relative to it is in the same space as theirs.
    EXPECT_EQ(&reset.GetLeftUICard()->rectTransform().gameObject().parent()->rect(),
              &reset.GetCardRectTrans());
    EXPECT_EQ(&reset.GetRightUICard()->rectTransform().gameObject().parent()->rect(),
              &reset.GetCardRectTrans());
    EXPECT_EQ(&w.m_UI_Hand->GetMyUICard(0)->gameObject().parent()->rect(), &w.m_UI_Hand->GetCardRectTrans());
}

}  // namespace
