#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class UI_DealingCard;

// The dealing show: 52 face-down cards fly in pairs from the edges of the
// table to the red deck "SafeArea/right" and the black deck "SafeArea/left".
// Each flying card is a copy of the inactive template "SafeArea/original"
// named by its number ("0".."51"). A tap (through SkipAnimation) ends it.
class UI_Dealing : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Dealing)

    // Landing points in the local coordinates of "SafeArea".
    static constexpr engine::Vector2 LEFT_GOAL_POS{-127.0f, 0.0f};
    static constexpr engine::Vector2 RIGHT_GOAL_POS{127.0f, 0.0f};
    // The pairs, their spacing and each card's flight.
    static constexpr int DEAL_PAIRS = 26;
    static constexpr double DEAL_INTERVAL = 0.1;
    static constexpr float FLIGHT_TIME = 0.5f;
    static constexpr engine::Vector2 RIGHT_START_POS{-200.0f, 500.0f};
    static constexpr engine::Vector2 LEFT_START_POS{200.0f, -500.0f};

    UI_DealingCard* m_UI_DealingCard = nullptr;
    bool m_bAnimation = false;
    int m_nCount = 0;

    bool IsAnimation() const { return m_bAnimation; }

    void StartAnimation();
    void SkipAnimation();
    void SetRight(bool bActive);
    void SetLeft(bool bActive);

private:
    void AppearDeck();
    void CreateCard(engine::Vector2 start, engine::Vector2 end, float fTime, bool bRedBack);
    engine::Routine DealingAnimation();
    engine::Routine AppearDeckLater(double seconds);
    engine::GameObject& SafeArea() const;
    bool HasFlyingCard() const;
    static bool IsFixedChild(const engine::GameObject& child);
};
