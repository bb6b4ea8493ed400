#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class World;
}  // namespace engine
class UI_Card;

// A scripted person at the table. It plays one seat of the match scene only
// by tapping screen points, and sees only what the screen shows: the faces of
// its settled hand cards, the pile cards, the preferred-pile frame, the deck
// panel and the banners. After it notices something to do it waits a
// reaction time (with some spread) before it taps, so it can be beaten by the
// table changing under it, as a person can.
//
// Call BeforeFrame once before every frame of the world; call NewMatch when
// a match scene has been loaded.
class ReferencePlayer {
public:
    struct Options {
        // Frames from noticing to tapping; each reaction varies by up to a quarter.
        int reactionFrames = 24;
        bool upperSeat = false;  // the seat opposite (versus mode)
        int pointerId = 0;
        // Prefer the red side when choosing a colour.
        bool chooseRed = false;
        std::uint64_t seed = 1;
    };

    explicit ReferencePlayer(Options options);

    void NewMatch();
    void BeforeFrame(engine::World& world);

    int taps() const { return m_nTaps; }

private:
    enum class Pile { RIGHT, LEFT };
    struct Planned {
        engine::Vector2 point;
        std::uint64_t frame = 0;
        int slot = -1;  // a hand card: its slot, for the bot's memory of its own plays
        int card = -1;
        Pile pile = Pile::RIGHT;
    };

    bool Bind(engine::World& world);
    void Perceive(std::uint64_t frame);
    void Tap(engine::World& world, const Planned& plan);
    void PlanAt(engine::Vector2 point, std::uint64_t frame);
    std::uint64_t ReactionFrom(std::uint64_t now);
    int NextRandom(int bound);

    // Perception of the table.
    std::optional<int> SettledCard(int slot) const;
    // The pile's top as the person believes it, given the card it shows.
    int VisiblePile(Pile pile, std::uint64_t frame, int shown);
    int ShownPile(Pile pile) const;
    float DistanceToPile(int slot, Pile pile) const;
    bool DeckEmpty() const;
    bool Visible(const engine::GameObject* object) const;

    void PlanPlay(std::uint64_t frame);
    void PlanNextLead(std::uint64_t frame);

    Options m_options;
    std::uint64_t m_rng;
    std::vector<Planned> m_plans;
    int m_nTaps = 0;

    // What the person remembers.
    bool m_bSkippedDealing = false;
    bool m_bChoseSide = false;
    bool m_bSkippedBanner = false;
    bool m_bChoseLead = false;
    std::uint64_t m_nMessageFrame = 0;
    // Its preferred pile where no frame shows it (versus mode).
    Pile m_ePreferred = Pile::RIGHT;
    // Its own cards on their way to a pile: the pile's top as it will be,
    // until the card is seen to turn back (refused) from the pile.
    struct InFlight {
        int card = -1;
        std::uint64_t until = 0;
        int slot = -1;
        float distance = 0.0f;  // from the pile, when last looked at
    };
    std::array<InFlight, 2> m_inFlight{};
    // The last card tapped from each slot and the piles as they showed then
    // (not as believed with own cards in flight): when it comes back refused,
    // it is not tried again on the same table for a
    // while (long enough for every card to come to rest, so that a Ready is
    // never put off by a person tapping on and on).
    struct Tried {
        int card = -1;
        int right = -1;
        int left = -1;
        std::uint64_t frame = 0;
    };
    std::array<Tried, 4> m_tried{};

    // The screen's parts, found once per match.
    bool m_bBound = false;
    engine::World* m_world = nullptr;
    struct Seat {
        std::array<engine::GameObject*, 4> cards{};
        std::array<engine::Image*, 4> images{};
        std::array<UI_Card*, 4> uiCards{};
        std::array<engine::Button*, 4> inputs{};
        engine::GameObject* deck = nullptr;
    };
    Seat m_seat;
    engine::GameObject* m_dealing = nullptr;
    engine::GameObject* m_selectSide = nullptr;
    engine::GameObject* m_gray = nullptr;
    engine::GameObject* m_black = nullptr;
    engine::GameObject* m_red = nullptr;
    engine::GameObject* m_centerDecks = nullptr;
    std::array<engine::GameObject*, 2> m_pileCards{};
    std::array<engine::Image*, 2> m_pileImages{};
    std::array<engine::GameObject*, 2> m_pileFrames{};
    std::array<engine::Button*, 2> m_pileButtons{};
    engine::GameObject* m_selectNextLead = nullptr;
    engine::GameObject* m_winner = nullptr;
    engine::GameObject* m_message = nullptr;
};
