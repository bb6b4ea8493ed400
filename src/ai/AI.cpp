/*
 * Shared helpers for computer opponents: finding the running play loop and searching a hand by
 * card or playability.
 */
#include "ai/AI.h"

#include "ai/AI_Choice.h"
#include "engine/Log.h"
#include "match/GameInfo.h"

const GC_Main* AI::GetMain(const GameInfo& gameinfo) {
    // With 3 controllers, index 2 is cast once and reused until the count changes; a last
    // controller of another type gives null.
    if (m_mainOf != &gameinfo || m_mainAt != gameinfo.GetGCNumber()) {
        m_mainOf = &gameinfo;
        m_mainAt = gameinfo.GetGCNumber();
        m_main = dynamic_cast<const GC_Main*>(gameinfo.GetGC(m_mainAt - 1));
    }
    return m_main;
}

int AI::RandomChoise(std::span<const int> list) {
    return AI_Choice::RandomChoise(list);
}

int AI::GetCardInfoIndex(const Hand& arrayCI, int nCardID) {
    for (int i = 0; i < static_cast<int>(arrayCI.size()); ++i)
        if (arrayCI[static_cast<std::size_t>(i)].nCardID == nCardID) return i;
    return -1;
}

AI::HandCards AI::GetAttachableCardIDs(const Hand& cardInfos) {
    // Holds card IDs, not slots; GetCardInfoIndex can turn one back into its slot.
    HandCards ids;
    for (const CardInfo& ci : cardInfos)
        if (ci.eState == CardInfo::E_STATE::IDLE && IsAttachable(ci.eAttachablePos))
            ids.push_back(ci.nCardID);
    return ids;
}

void AI::aiPrint(const std::string& strMessage) {
    engine::Log::Info(strMessage);
}
