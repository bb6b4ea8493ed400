#pragma once

#include "ai/AI.h"
#include "ai/DelayLine.h"

// The pacing that the four difficulties share. A countdown, in calls of
// SelectHand, runs to the next decision; it restarts at DEFAULT_WAIT after
// each one and never falls below NO_ATTACH_WAIT while nothing can be played.
// Each decision then waits DELAY_FRAME calls in a delay line before it is
// returned, so the opponent acts on the table as it was a moment ago.
class AI_Paced : public AI {
public:
    // The waits of one difficulty, in calls of SelectHand.
    struct Waits {
        int defaultWait;
        int readyWait;
        int damageWait;
        int delayFrame;
        int noAttachWait;
    };

    int DEFAULT_WAIT;
    int READY_WAIT;
    int DAMAGE_WAIT;
    int DELAY_FRAME;
    int NO_ATTACH_WAIT;
    // Decisions on their way: slot indices 0..3, or -1 for no move.
    DelayLine listDelayedAction;

    // Levels outside 0..4 are logged ("<n>は無効") and change nothing; otherwise
    // each level takes 5 from DEFAULT_WAIT and READY_WAIT, and the difficulty
    // may change more (ApplyLevel).
    void NoticeLevel(int nLevel) final;
    int SelectHand(Player& player, GameInfo& gameinfo) final;

    static constexpr int LEVEL_WAIT_STEP = 5;
    static constexpr int MAX_LEVEL = 4;

protected:
    explicit AI_Paced(const Waits& waits);
    AI_Paced(const AI_Paced& other) = default;

    // Restarts the countdown and refills the delay line with DELAY_FRAME "no move"s.
    void RestartPacing(int nCountdown);
    void SetDelay();

    // The difficulty's own change for a valid level, after the common one.
    virtual void ApplyLevel(int nLevel) { (void)nLevel; }
    // The card to play, chosen from `attachable` (the IDs of the IDLE layout
    // cards that fit a pile, never empty) on the table of `main`.
    virtual int ChooseCard(const HandCards& attachable, const GC_Main& main) = 0;
};
