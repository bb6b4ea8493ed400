#pragma once

#include <array>
#include <string>
#include <vector>

#include "cards/SpeedRule.h"
#include "engine/KeyInput.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "match/GameController.h"
#include "match/TutorialCoach.h"
#include "sound/SoundIDs.h"

class UI_Card;
namespace engine {
class Button;
}

// The match itself: both seats play at once from their four hand slots onto
// the two shared piles, cards fly frame by frame, refills come from the
// decks, a Ready puts new leads out when nobody can play, and the first seat
// whose four slots are used up wins. One routine advances the phase machine
// once per frame; tap handlers only record what they were given.
class GC_Main : public GameController {
public:
    ENGINE_CLONEABLE(GC_Main)
    static constexpr const char* kObjectName = "GC_Main";

    enum class E_PHASE : int { Start, READY, PLAY, STOP, End, NUM };
    // The user's card speed: how fast the human's refused cards and refills move.
    enum class E_HANDICAP : int { VERY_EASY, EASY, NORMAL, NUM };

    // One hand slot; the computer opponents read these.
    struct CardInfo {
        enum class E_STATE : int {
            IDLE,       // in its slot; nStateCount 0 just arrived, 1 settled
            USING,      // accepted: flies to its pile, which already holds it
            GOING,      // refused: flies to the pile
            RETURNING,  // refused: flies back to the slot
            EMPTY,      // a refill flies from the deck to the slot
            END,        // used up for the rest of the match
            NUM
        };
        int nCardID = -1;
        SpeedRule::E_ATTACHABLE_POSITION eAttachablePos = SpeedRule::E_ATTACHABLE_POSITION::NUM;
        SpeedRule::E_DIRECTION eDirection = SpeedRule::E_DIRECTION::NUM;
        E_STATE eState = E_STATE::NUM;
        int nStateCount = 0;

        static std::string NameOf(E_STATE eState);
    };
    using Hand = std::array<CardInfo, SpeedRule::MAX_CARDS_OF_HAND>;

    static constexpr std::array<float, 3> MULTIPLIER_BY_HANDICAP = {0.6f, 0.8f, 1.0f};
    static constexpr int READY_MOVE_COUNT = 30;
    static constexpr int USING_FRAME_COUNT = 25;
    static constexpr int GOING_FRAME_COUNT = 25;
    static constexpr int RETURNING_FRAME_COUNT = 25;
    static constexpr int EMPTY_FRAME_COUNT = 25;
    static constexpr float NO_OPERATION_LIMIT_TIME = 5.0f;
    // Frames of each pair's flight from the decks into the first hand.
    static constexpr int FIRST_HAND_MOVE_COUNT = 15;

    // The handicap scales only the human's refused cards and refills against
    // the computer, and both seats' alike in versus mode.
    int MY_GOING_FRAME_COUNT() const { return ScaledByHandicap(GOING_FRAME_COUNT); }
    int MY_RETURNING_FRAME_COUNT() const { return ScaledByHandicap(RETURNING_FRAME_COUNT); }
    int MY_EMPTY_FRAME_COUNT() const { return ScaledByHandicap(EMPTY_FRAME_COUNT); }
    int OTHER_GOING_FRAME_COUNT() const { return IsVersus() ? MY_GOING_FRAME_COUNT() : GOING_FRAME_COUNT; }
    int OTHER_RETURNING_FRAME_COUNT() const {
        return IsVersus() ? MY_RETURNING_FRAME_COUNT() : RETURNING_FRAME_COUNT;
    }
    int OTHER_EMPTY_FRAME_COUNT() const { return IsVersus() ? MY_EMPTY_FRAME_COUNT() : EMPTY_FRAME_COUNT; }

    E_PHASE m_ePhase = E_PHASE::NUM;
    bool m_bFirst = false;
    Hand m_MyHand;
    Hand m_OtherHand;
    // My preferred pile: true the right pile. The other seat's: true the left pile.
    bool m_bPreferMyLead = true;
    bool m_bPreferOtherLead = true;
    int m_nTapIndex = -1;
    int m_nSelectNextLeadIndex = -1;
    float m_fNoOperationTime = 0.0f;
    bool m_bEnableNoOperationWarning = false;
    int m_nOtherTapIndex = -1;
    int m_nOtherSelectNextLeadIndex = -1;
    // The pile a pending tap was dropped on; NUM: the pile the rules choose.
    SpeedRule::E_DIRECTION m_eTapDirection = SpeedRule::E_DIRECTION::NUM;
    SpeedRule::E_DIRECTION m_eOtherTapDirection = SpeedRule::E_DIRECTION::NUM;

    E_PHASE PHASE() const { return m_ePhase; }
    // Every phase change marks FIRST.
    void PHASE(E_PHASE ePhase) {
        m_ePhase = ePhase;
        m_bFirst = true;
    }
    // Reads and clears the mark.
    bool FIRST() {
        bool first = m_bFirst;
        m_bFirst = false;
        return first;
    }

    void Start() override;
    void OnDestroy() override;

    // A key of the match keyboard (MatchKeys): acts exactly as a tap on the
    // card or pile it stands for would. True when it was a key of the match.
    bool OnKey(engine::Key key);

    // --- tap handlers (record only) ---------------------------------------
    void ClickMyHand(int nIndex);
    void ClickOtherHand(int nIndex);
    // A hand card dragged and let go at a screen point: over a pile it is a
    // play onto that pile, anywhere else a tap on its slot.
    void DropMyHand(int nIndex, engine::Vector2 point);
    void DropOtherHand(int nIndex, engine::Vector2 point);
    void ClickSwitchLeft();
    void ClickSwitchRight();

    // --- queries, also used by the opponents ------------------------------
    static std::vector<int> GetCardIDs(const Hand& hand);
    SpeedRule::E_DIRECTION GetMyDirection(const CardInfo& ci) const;
    SpeedRule::E_DIRECTION GetOtherDirection(const CardInfo& ci) const;
    // Recomputes every slot holding a card; true when some card fits a pile.
    bool UpdateAttachableList();
    bool IsAllMyHandIding() const { return IsAllIding(m_MyHand); }
    bool IsAllOtherHandIding() const { return IsAllIding(m_OtherHand); }
    bool IsAllMyHandEnd(bool bPermitUsing) const { return IsAllEnd(m_MyHand, bPermitUsing); }
    bool IsAllOtherHandEnd(bool bPermitUsing) const { return IsAllEnd(m_OtherHand, bPermitUsing); }
    void ResetNoOperation();
    void ResetHandColor();
    void UpdateLeadCards(int nMyLeadCardID, int nOtherLeadCardID);
    void SyncUI_DeckNumber();
    void SetUI_MyDeckNumber();
    void SetUI_OtherDeckNumber();
    void SetUI_MyLead(int id);
    void SetUI_OtherLead(int id);
    void SyncUI_Leads();

    // --- first hand, next leads and the Ready ------------------------------
    bool SelectNextLeadMy();
    bool SelectNextLeadOther();
    // True when neither seat has to choose any more; asks both seats every time.
    bool SelectNextLead() {
        const bool myWaiting = SelectNextLeadMy();
        const bool otherWaiting = SelectNextLeadOther();
        return !myWaiting && !otherWaiting;
    }
    engine::Routine SetFirstHand();
    engine::Routine SetNextLeads();

    bool IsVersus() const;
    static std::string NameOf(E_PHASE ePhase);

    // One frame of phase PLAY: the play time, the warning, both hands.
    void PlayStep();
    // How often the no-play warning has fired in this match.
    int WarningCount() const { return m_nWarningCount; }
    bool IsTutorial() const;

    // The tutorial's coaching notes (switched on in tutorial mode only).
    TutorialCoach m_Coach;

private:
    engine::Routine Run();
    void Initialize();
    void StopStep();
    void UpdateNoOperation();
    void UpdateMyHand(bool bEnableTap);
    void UpdateOtherHand(bool bEnableTap);

    // Moves every slot of one hand on by a frame.
    void UpdateSlots(bool bMine);
    // Plays slot nIndex of one hand while play is possible: onto the pile it
    // goes to when it fits there, else on a refused trip. Only an IDLE slot plays.
    void PlaySlot(bool bMine, int nIndex, SpeedRule::E_DIRECTION eDropped);
    // The pile whose card covers the screen point; NUM for neither.
    SpeedRule::E_DIRECTION PileAt(engine::Vector2 point) const;
    // A Ready's lead taken from a hand slot, which is used up. A slot without
    // a card is replaced (logged) by the first IDLE one; -1 when there is none.
    int TakeLeadFromSlot(bool bMine, int& nIndex);
    bool SelectNextLeadOf(bool bMine);

    int ScaledByHandicap(int nFrames) const;
    static bool IsAllIding(const Hand& hand);
    static bool IsAllEnd(const Hand& hand, bool bPermitUsing);
    static bool IsStateOutOfRange(CardInfo::E_STATE eState);

    Player* MySeat() const;
    Player* OtherSeat() const;
    UI_Card* HandCard(bool bMine, int nIndex) const;
    engine::Button* MyInput(int nIndex) const;
    engine::Vector2 SlotPoint(bool bMine, int nIndex) const;
    engine::Vector2 DeckPoint(bool bMine) const;
    engine::Vector2 PilePoint(SpeedRule::E_DIRECTION eDirection) const;
    void PlaceHandCard(UI_Card& card, engine::Vector2 from, engine::Vector2 to, float t) const;
    static void PlaySE(SoundIDs::E_SE2D eID);

    // The hand's card widgets and my tap buttons, looked up once the play
    // loop starts (the hand widget keeps the same objects for the match).
    std::array<UI_Card*, SpeedRule::MAX_CARDS_OF_HAND> m_myCards{};
    std::array<UI_Card*, SpeedRule::MAX_CARDS_OF_HAND> m_otherCards{};
    std::array<engine::Button*, SpeedRule::MAX_CARDS_OF_HAND> m_myInputs{};
    int m_nWarningCount = 0;
    int m_nKeyListener = -1;
};
