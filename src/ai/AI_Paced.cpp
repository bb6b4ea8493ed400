/*
 * Decides when an opponent moves and leaves the choice of card to ChooseCard. Each SelectHand call
 * ticks the countdown, may make a decision, and moves the delay line by one step. NoticeReady of a
 * difficulty is expected to call RestartPacing first, which sets both.
 */
#include "ai/AI_Paced.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

AI_Paced::AI_Paced(const Waits& waits)
    : DEFAULT_WAIT(waits.defaultWait),
      READY_WAIT(waits.readyWait),
      DAMAGE_WAIT(waits.damageWait),
      DELAY_FRAME(waits.delayFrame),
      NO_ATTACH_WAIT(waits.noAttachWait) {}

void AI_Paced::NoticeLevel(int nLevel) {
    // The unsigned cast turns a negative level into a huge number, so one comparison rejects both
    // ends.
    if (static_cast<unsigned>(nLevel) > static_cast<unsigned>(MAX_LEVEL)) {
        engine::Log::Error(std::to_string(nLevel) + "は無効");
        return;
    }
    DEFAULT_WAIT -= LEVEL_WAIT_STEP * nLevel;
    READY_WAIT -= LEVEL_WAIT_STEP * nLevel;
    ApplyLevel(nLevel);
}

void AI_Paced::RestartPacing(int nCountdown) {
    m_nSelectHandCount = nCountdown;
    SetDelay();
}

void AI_Paced::SetDelay() {
    listDelayedAction.Reset(static_cast<std::size_t>(std::max(DELAY_FRAME, 0)), -1);
}

int AI_Paced::SelectHand(Player&, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    const HandCards attachable = main ? GetAttachableCardIDs(main->m_OtherHand) : HandCards{};

    if (!attachable.empty())
        m_nSelectHandCount -= 1;
    else
        m_nSelectHandCount = std::max(NO_ATTACH_WAIT, m_nSelectHandCount - 1);

    int decision = -1;
    // A restart at 70 means 71 playable calls until the next decision, since zero does not yet
    // fire.
    if (m_nSelectHandCount < 0) {
        m_nSelectHandCount = DEFAULT_WAIT;
        if (!attachable.empty())
            decision = GetCardInfoIndex(main->m_OtherHand, ChooseCard(attachable, *main));
    }

    // Runs on every call, with -1 when nothing was decided; skipping it would stretch the delay of
    // moves already in the line.
    return listDelayedAction.Pass(decision);
}
