/*
 * Builds the centre piles, the dealing animation, the reset cards and the hand as widgets under
 * the canvas. Each builder makes a filling widget, puts its pictures inside a safe-area child,
 * attaches the controlling component and returns it with the widget switched off, so the caller
 * has to activate it. Child names and the order of creation matter: later siblings lie above
 * earlier ones.
 */
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/PressButton.h"
#include "table/LayoutKit.h"
#include "table/TableLayout.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_DealingCard.h"
#include "table/UI_Hand.h"
#include "table/UI_ResetCards.h"

namespace table_layout {
namespace {

// A gold frame standing out around the pile card it lies under.
void Frame(const std::string& name, engine::GameObject& cards, float x) {
    // The extra 32 pixels leave a border of 16 on every side: 252 x 340 around a 220 x 308 card.
    auto& image = Paint(Box(name, cards, {x, 0.0f}, {kCardSize.x + 32.0f, kCardSize.y + 32.0f}),
                        palette::kHighlight, 26.0f);
    image.outlineColor = {1.0f, 1.0f, 0.85f, 1.0f};
    image.outlineWidth = 4.0f;
}

}  // namespace

UI_CenterDecks& BuildCenterDecks(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_CenterDecks", canvas);
    engine::GameObject& cards = Fill("Cards", SafeArea(widget));
    // The frames come before the cards so that they lie under them; kPileX is the distance of each
    // pile from the centre.
    Frame("leftFrame", cards, -kPileX);
    Frame("rightFrame", cards, kPileX);
    Card("left", cards, {-kPileX, 0.0f});
    Card("right", cards, {kPileX, 0.0f});
    auto& decks = widget.AddComponent<UI_CenterDecks>();
    widget.SetActive(false);
    return decks;
}

UI_Dealing& BuildDealing(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_Dealing", canvas);
    engine::GameObject& safeArea = SafeArea(widget);

    // The template of the flying cards: starts a little larger and faint, as
    // if thrown in from above the table, and settles onto the deck.
    engine::GameObject& original = Box("original", safeArea, {0.0f, 0.0f}, kCardSize);
    auto& picture = original.AddComponent<engine::Image>();
    picture.sprite = "z01";
    picture.raycastTarget = false;
    // At this scale the 220 x 308 card starts out 286 x 400.4, and m_fEndScale below brings it to
    // its true size.
    original.rect().SetLocalScale({1.3f, 1.3f, 1.3f});
    auto& flying = original.AddComponent<UI_DealingCard>();
    flying.m_fEndScale = 1.0f;
    flying.m_StartColor = {1.0f, 1.0f, 1.0f, 0.25f};
    // Only a template, so it stays hidden itself; UI_Dealing gets its component through
    // m_UI_DealingCard.
    original.SetActive(false);

    // The deck pictures stand at the goal positions UI_Dealing itself defines, so moving a goal
    // there moves its deck too.
    auto deck = [&](const char* name, engine::Vector2 at, const char* sprite) {
        auto& image = Box(name, safeArea, at, kCardSize).AddComponent<engine::Image>();
        image.sprite = sprite;
        image.raycastTarget = false;
    };
    deck("right", UI_Dealing::RIGHT_GOAL_POS, "z02");
    deck("left", UI_Dealing::LEFT_GOAL_POS, "z01");

    auto& dealing = widget.AddComponent<UI_Dealing>();
    dealing.m_UI_DealingCard = &flying;
    widget.SetActive(false);
    return dealing;
}

UI_ResetCards& BuildResetCards(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_ResetCards", canvas);
    engine::GameObject& cards = Fill("Cards", SafeArea(widget));
    // These cards are only looked at: without a raycast target the picture lets taps through,
    // unlike the centre piles, which keep the default.
    Card("left", cards, {-kPileX, 0.0f}, kCardSize, "z01", false);
    Card("right", cards, {kPileX, 0.0f}, kCardSize, "z01", false);
    auto& reset = widget.AddComponent<UI_ResetCards>();
    widget.SetActive(false);
    return reset;
}

UI_Hand& BuildHand(engine::GameObject& canvas) {
    engine::GameObject& widget = Widget("UI_Hand", canvas);
    // Added before the slots are built, because their listeners capture it by reference; it must
    // live as long as they do.
    auto& hand = widget.AddComponent<UI_Hand>();
    engine::GameObject& safeArea = SafeArea(widget);
    engine::GameObject& cards = Fill("Cards", safeArea);
    // Made after Cards so that it lies above them and gets the taps and drops first. Both layers
    // use the names my0, other0 and so on, so a lookup by name must start from the right layer.
    engine::GameObject& input = Fill("Input", safeArea);
    for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
        // The taps come through the input layer above the cards.
        Card("other" + std::to_string(i), cards, {kSlotX[i], kHandRowY}, kCardSize, "z01", false);
    }
    // Same columns as the other hand, mirrored below the centre, since y grows upwards.
    for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i)
        Card("my" + std::to_string(i), cards, {kSlotX[i], -kHandRowY}, kCardSize, "z01", false);
    for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i) {
        engine::GameObject& mine = Box("my" + std::to_string(i), input, {kSlotX[i], -kHandRowY}, kCardSize);
        // Fully transparent, yet still a raycast target: the picture exists only to catch input
        // over the card.
        Paint(mine, palette::kClear, 0.0f, true);
        auto& myInput = mine.AddComponent<engine::PressButton>();
        // The slot index is captured by value; a reference to the loop variable would dangle once
        // the loop ends.
        myInput.onClick.AddListener([&hand, i] { hand.ClickCard(i); });
        myInput.onDrop.AddListener([&hand, i](engine::Vector2 p) { hand.DropCard(i, p); });
        engine::GameObject& theirs =
            Box("other" + std::to_string(i), input, {kSlotX[i], kHandRowY}, kCardSize);
        Paint(theirs, palette::kClear, 0.0f, true);
        auto& theirInput = theirs.AddComponent<engine::PressButton>();
        theirInput.onClick.AddListener([&hand, i] { hand.ClickOtherCard(i); });
        theirInput.onDrop.AddListener([&hand, i](engine::Vector2 p) { hand.DropOtherCard(i, p); });
    }
    widget.SetActive(false);
    return hand;
}

}  // namespace table_layout
