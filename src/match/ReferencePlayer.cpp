#include "match/ReferencePlayer.h"

#include <algorithm>
#include <string>

#include "cards/SpeedRule.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "match/MainScene.h"
#include "match/UIs.h"
#include "table/UI_Card.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

namespace {

// A card face as the screen names it ("s01".."c13"); -1 for anything else.
int CardOfSprite(const std::string& sprite) {
    if (sprite.size() != 3) return -1;
    static constexpr char kSuits[] = {'s', 'h', 'd', 'c'};
    const char* suit = std::find(std::begin(kSuits), std::end(kSuits), sprite[0]);
    if (suit == std::end(kSuits)) return -1;
    const int number = (sprite[1] - '0') * 10 + (sprite[2] - '0');
    if (number < 1 || number > 13) return -1;
    return static_cast<int>(suit - std::begin(kSuits)) * 13 + number - 1;
}

engine::Vector2 CenterOf(const engine::GameObject& object) {
    return object.rect().WorldRect().center();
}

// Frames between tapping a pile and then the card meant for it.
constexpr int kSwitchGap = 6;
// Frames an own accepted card takes to show on its pile, and a little more.
constexpr int kFlightMemory = 28;
// Frames before a refused card is tried again on an unchanged table: more
// than a refused card's trip to the pile and back (53 frames at the most).
constexpr std::uint64_t kRetryFrames = 90;

}  // namespace

ReferencePlayer::ReferencePlayer(Options options)
    : m_options(options), m_rng(options.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    // A new plan is made only when none is left, so a few places always do.
    m_plans.reserve(4);
    NewMatch();
}

void ReferencePlayer::NewMatch() {
    m_plans.clear();
    m_bSkippedDealing = false;
    m_bChoseSide = false;
    m_bSkippedBanner = false;
    m_bChoseLead = false;
    m_nMessageFrame = 0;
    m_ePreferred = m_options.upperSeat ? Pile::LEFT : Pile::RIGHT;
    m_inFlight = {};
    m_tried = {};
    m_bBound = false;
    m_world = nullptr;
}

int ReferencePlayer::NextRandom(int bound) {
    // xorshift64*: the person's own dice, apart from the game's generator.
    m_rng ^= m_rng >> 12;
    m_rng ^= m_rng << 25;
    m_rng ^= m_rng >> 27;
    const std::uint64_t r = m_rng * 0x2545F4914F6CDD1Dull;
    return bound <= 1 ? 0 : static_cast<int>((r >> 33) % static_cast<std::uint64_t>(bound));
}

std::uint64_t ReferencePlayer::ReactionFrom(std::uint64_t now) {
    const int reaction = std::max(0, m_options.reactionFrames);
    const int spread = reaction / 4;
    const int delay = std::max(1, reaction - spread + NextRandom(2 * spread + 1));
    return now + static_cast<std::uint64_t>(delay);
}

bool ReferencePlayer::Bind(engine::World& world) {
    const UIs* uis = FindUIs(world);
    if (!uis || !uis->m_UI_Hand || !uis->m_UI_CenterDecks) return false;

    engine::GameObject& hand = uis->m_UI_Hand->gameObject();
    for (int i = 0; i < 4; ++i) {
        const std::string card = m_options.upperSeat ? UI_Hand::OtherCardPath(i) : UI_Hand::MyCardPath(i);
        const std::string input = m_options.upperSeat ? UI_Hand::OtherInputPath(i) : UI_Hand::MyInputPath(i);
        const auto slot = static_cast<std::size_t>(i);
        m_seat.cards[slot] = hand.Find(card);
        if (!m_seat.cards[slot]) return false;
        m_seat.images[slot] = m_seat.cards[slot]->GetComponent<engine::Image>();
        m_seat.uiCards[slot] = m_seat.cards[slot]->GetComponent<UI_Card>();
        m_seat.inputs[slot] = hand.Find<engine::Button>(input);
        if (!m_seat.images[slot] || !m_seat.uiCards[slot] || !m_seat.inputs[slot]) return false;
    }
    m_seat.deck = m_options.upperSeat ? uis->m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Deck")
                                      : uis->m_UI_MyInfo->gameObject().Find("SafeArea/Panel/Deck");

    m_dealing = &uis->m_UI_Dealing->gameObject();
    m_selectSide = &uis->m_UI_SelectSide->gameObject();
    m_gray = m_selectSide->Find(UI_SelectSide::GRAY_PATH);
    m_black = m_selectSide->Find(UI_SelectSide::BLACK_PATH);
    m_red = m_selectSide->Find(UI_SelectSide::RED_PATH);
    m_centerDecks = &uis->m_UI_CenterDecks->gameObject();
    const char* piles[2] = {UI_CenterDecks::RIGHT_PATH, UI_CenterDecks::LEFT_PATH};
    const char* frames[2] = {UI_CenterDecks::RIGHT_FRAME_PATH, UI_CenterDecks::LEFT_FRAME_PATH};
    for (std::size_t p = 0; p < 2; ++p) {
        m_pileCards[p] = m_centerDecks->Find(piles[p]);
        m_pileFrames[p] = m_centerDecks->Find(frames[p]);
        if (!m_pileCards[p] || !m_pileFrames[p]) return false;
        m_pileImages[p] = m_pileCards[p]->GetComponent<engine::Image>();
        m_pileButtons[p] = m_pileCards[p]->GetComponent<engine::Button>();
    }
    m_selectNextLead = &uis->m_UI_SelectNextLead->gameObject();
    m_winner = &uis->m_UI_Winner->gameObject();
    m_message = &uis->m_UI_TutorialMessage->gameObject();
    if (!m_seat.deck || !m_gray || !m_black || !m_red) return false;
    m_world = &world;
    m_bBound = true;
    return true;
}

bool ReferencePlayer::Visible(const engine::GameObject* object) const {
    return object && object->activeInHierarchy();
}

void ReferencePlayer::BeforeFrame(engine::World& world) {
    if (world.activeSceneName() != "Main") {
        m_bBound = false;
        return;
    }
    if (m_bBound && m_world != &world) m_bBound = false;
    if (!m_bBound && !Bind(world)) return;

    const std::uint64_t now = world.frameCount();
    bool tapped = false;
    for (auto it = m_plans.begin(); it != m_plans.end();) {
        if (it->frame <= now && !tapped) {
            Planned plan = *it;
            it = m_plans.erase(it);
            Tap(world, plan);
            // One tap per frame: a second would replace the first in the match's record.
            tapped = true;
        } else {
            ++it;
        }
    }
    if (m_plans.empty()) Perceive(now);
}

void ReferencePlayer::PlanAt(engine::Vector2 point, std::uint64_t frame) {
    m_plans.push_back({point, frame});
}

void ReferencePlayer::Tap(engine::World& world, const Planned& plan) {
    if (plan.slot >= 0) {
        // A person does not tap a card that has started to move.
        if (SettledCard(plan.slot) != plan.card) return;
        const auto pile = static_cast<std::size_t>(plan.pile);
        const std::uint64_t now = world.frameCount();
        m_tried[static_cast<std::size_t>(plan.slot)] = {plan.card, ShownPile(Pile::RIGHT),
                                                        ShownPile(Pile::LEFT), now};
        m_inFlight[pile] = {plan.card, now + kFlightMemory, plan.slot, DistanceToPile(plan.slot, plan.pile)};
        m_ePreferred = plan.pile;
    }
    world.Tap(plan.point, m_options.pointerId);
    ++m_nTaps;
}

std::optional<int> ReferencePlayer::SettledCard(int slot) const {
    const auto i = static_cast<std::size_t>(slot);
    const engine::GameObject* card = m_seat.cards[i];
    if (!card->activeInHierarchy() || m_seat.uiCards[i]->m_fAlpha < 0.5f) return std::nullopt;
    if (m_options.upperSeat) {
        // The upper hand's taps are always live: a card is at rest when it lies at its slot.
        const engine::Vector2 at = card->rect().position().xy();
        const engine::Vector2 home = m_seat.inputs[i]->gameObject().rect().position().xy();
        if ((at - home).Magnitude() > 1.0f) return std::nullopt;
    } else if (!m_seat.inputs[i]->interactable) {
        return std::nullopt;
    }
    const int id = CardOfSprite(m_seat.images[i]->sprite);
    if (id < 0) return std::nullopt;
    return id;
}

int ReferencePlayer::VisiblePile(Pile pile, std::uint64_t frame, int shown) {
    const auto p = static_cast<std::size_t>(pile);
    InFlight& flight = m_inFlight[p];
    if (flight.card != -1) {
        // A refused card is seen going away from the pile again.
        const float distance = DistanceToPile(flight.slot, pile);
        const bool turnedBack = distance > flight.distance + 0.5f;
        flight.distance = std::min(flight.distance, distance);
        if (frame > flight.until || shown == flight.card || turnedBack)
            flight.card = -1;
        else
            return flight.card;
    }
    return shown;
}

int ReferencePlayer::ShownPile(Pile pile) const {
    const auto p = static_cast<std::size_t>(pile);
    return Visible(m_pileCards[p]) ? CardOfSprite(m_pileImages[p]->sprite) : -1;
}

float ReferencePlayer::DistanceToPile(int slot, Pile pile) const {
    const engine::GameObject* card = m_seat.cards[static_cast<std::size_t>(slot)];
    const engine::GameObject* target = m_pileCards[static_cast<std::size_t>(pile)];
    return (card->rect().position().xy() - target->rect().position().xy()).Magnitude();
}

bool ReferencePlayer::DeckEmpty() const {
    return !Visible(m_seat.deck);
}

void ReferencePlayer::Perceive(std::uint64_t now) {
    const bool lower = !m_options.upperSeat;
    if (lower && Visible(m_dealing)) {
        if (!m_bSkippedDealing) PlanAt(engine::Vector2(540.0f, 960.0f), ReactionFrom(now));
        m_bSkippedDealing = true;
        return;
    }
    if (lower && Visible(m_selectSide) && Visible(m_gray)) {
        if (!m_bChoseSide) PlanAt(CenterOf(m_options.chooseRed ? *m_red : *m_black), ReactionFrom(now));
        m_bChoseSide = true;
        return;
    }
    if (Visible(m_winner)) {
        if (lower && !m_bSkippedBanner) PlanAt(CenterOf(*m_winner), ReactionFrom(now));
        m_bSkippedBanner = true;
        if (!(lower && Visible(m_message))) return;
    }
    if (lower && Visible(m_message)) {
        // A note that came up took whatever was tapped under it: a choice
        // of the next lead is made again once it is read.
        m_bChoseLead = false;
        if (now >= m_nMessageFrame) {
            const std::uint64_t at = ReactionFrom(now);
            PlanAt(CenterOf(*m_message), at);
            m_nMessageFrame = at + 1;
        }
        return;
    }
    if (Visible(m_selectNextLead)) {
        if (!m_bChoseLead && DeckEmpty()) PlanNextLead(now);
        return;
    }
    m_bChoseLead = false;
    if (Visible(m_centerDecks)) PlanPlay(now);
}

void ReferencePlayer::PlanNextLead(std::uint64_t now) {
    std::vector<std::pair<int, int>> held;  // slot, card
    for (int i = 0; i < 4; ++i)
        if (auto card = SettledCard(i)) held.emplace_back(i, *card);
    if (held.size() < 2) return;
    // The card most of the others can follow.
    int bestSlot = -1;
    int bestFollowers = -1;
    for (auto [slot, card] : held) {
        int followers = 0;
        for (auto [otherSlot, other] : held)
            if (otherSlot != slot && SpeedRule::IsAttachableID(card, other)) ++followers;
        if (followers > bestFollowers) {
            bestFollowers = followers;
            bestSlot = slot;
        }
    }
    PlanAt(CenterOf(m_seat.inputs[static_cast<std::size_t>(bestSlot)]->gameObject()), ReactionFrom(now));
    m_bChoseLead = true;
}

void ReferencePlayer::PlanPlay(std::uint64_t now) {
    // What the piles show, and what they will show with the own cards
    // believed on their way.
    const int shown[2] = {ShownPile(Pile::RIGHT), ShownPile(Pile::LEFT)};
    const int tops[2] = {VisiblePile(Pile::RIGHT, now, shown[0]), VisiblePile(Pile::LEFT, now, shown[1])};
    if (tops[0] < 0 || tops[1] < 0) return;

    std::array<int, 4> held{};
    for (int i = 0; i < 4; ++i) {
        auto card = SettledCard(i);
        held[static_cast<std::size_t>(i)] = card ? *card : -1;
    }

    // The pile a card that fits both goes to: the frame where one shows, else
    // the pile of the last own play.
    Pile preferred = m_ePreferred;
    const bool framesShown = Visible(m_pileFrames[0]) || Visible(m_pileFrames[1]);
    if (framesShown) preferred = Visible(m_pileFrames[0]) ? Pile::RIGHT : Pile::LEFT;
    const bool canSwitch = framesShown && m_pileButtons[0] && m_pileButtons[0]->interactable;

    int bestSlot = -1;
    Pile bestPile = Pile::RIGHT;
    int bestScore = -1;
    bool bestNeedsSwitch = false;
    for (int i = 0; i < 4; ++i) {
        const int card = held[static_cast<std::size_t>(i)];
        if (card < 0) continue;
        // It came back from this very table before: the person sees no point.
        const Tried& tried = m_tried[static_cast<std::size_t>(i)];
        if (tried.card == card && tried.right == shown[0] && tried.left == shown[1] &&
            now < tried.frame + kRetryFrames)
            continue;
        const SpeedRule::Fits onTop[2] = {SpeedRule::FitsOn(tops[0]), SpeedRule::FitsOn(tops[1])};
        const bool fits[2] = {onTop[0].Contains(card), onTop[1].Contains(card)};
        const SpeedRule::Fits onCard = SpeedRule::FitsOn(card);
        for (int p = 0; p < 2; ++p) {
            if (!fits[p]) continue;
            const Pile pile = static_cast<Pile>(p);
            const bool needsSwitch = fits[0] && fits[1] && pile != preferred;
            if (needsSwitch && !canSwitch) continue;
            // How many of the other cards could follow, on either pile.
            const SpeedRule::Fits right = p == 0 ? onCard : onTop[0];
            const SpeedRule::Fits left = p == 1 ? onCard : onTop[1];
            int score = 0;
            for (int j = 0; j < 4; ++j) {
                const int other = held[static_cast<std::size_t>(j)];
                if (j == i || other < 0) continue;
                if (right.Contains(other) || left.Contains(other)) ++score;
            }
            // A switch costs a tap: only worth it for a better table.
            score = score * 2 + (needsSwitch ? 0 : 1);
            if (score > bestScore) {
                bestScore = score;
                bestSlot = i;
                bestPile = pile;
                bestNeedsSwitch = needsSwitch;
            }
        }
    }
    if (bestSlot < 0) return;

    std::uint64_t at = ReactionFrom(now);
    if (bestNeedsSwitch) {
        PlanAt(CenterOf(*m_pileCards[static_cast<std::size_t>(bestPile)]), at);
        at += kSwitchGap;
    }
    const auto slot = static_cast<std::size_t>(bestSlot);
    Planned play{CenterOf(m_seat.inputs[slot]->gameObject()), at, bestSlot, held[slot], bestPile};
    m_plans.push_back(play);
}
