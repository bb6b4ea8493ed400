/*
 * Chooses at most one coaching note per call of Step and puts it in the tutorial message box. Step
 * returns early while the box is active; otherwise it updates the count of Ready phases, asks
 * NoteDue which note fits the phase and the player's hand, and hands the answer to Show. NoteDue
 * only reads, so what lasts between calls is the shown flags, the Ready count and the last phase
 * seen.
 */
#include "match/TutorialCoach.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "match/GC_Main.h"
#include "match/UIs.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_TutorialMessage.h"

namespace {

using Note = TutorialCoach::E_NOTE;
using Phase = GC_Main::E_PHASE;
using State = GC_Main::CardInfo::E_STATE;
using Pos = SpeedRule::E_ATTACHABLE_POSITION;

std::vector<std::string> TextsOf(Note eNote) {
    switch (eNote) {
        case Note::FIRST_PLAY:
            return {
                "真ん中の２つの山に、数字がひとつとなりの札を出していきます。５の上なら４か６、"
                "ＡとＫもとなり同士です。",
                "出せる札をタップすると山へ飛んでいきます。相手より先に手札と山札をすべて出し切れば勝ちです"
                "。"};
        case Note::REFUSED:
            return {"となりの数字でない札は、山に出せずに手元へ戻ってきます。"};
        case Note::BOTH_PILES:
            return {
                "どちらの山にも出せる札は、枠で囲まれた山へ飛びます。もう一方の山に出したいときは、"
                "先にその山をタップして枠を移してください。"};
        case Note::WARNING:
            return {"しばらく札が出ないと、今出せる札が黄色く光ってお知らせします。"};
        case Note::READY:
            return {
                "どちらも出せる札がなくなりました。「Ready」の合図で、"
                "それぞれの山札から１枚ずつ山の上に出し直します。"};
        case Note::NEXT_LEAD:
            return {
                "山札がなくなると、次のReadyで山に出す札を手札から選びます。出したい札をタップしてください"
                "。"};
        default:
            return {};
    }
}

bool AnyOfMine(const GC_Main& main, bool (*test)(const GC_Main::CardInfo&)) {
    for (const GC_Main::CardInfo& ci : main.m_MyHand)
        if (test(ci)) return true;
    return false;
}

}  // namespace

bool TutorialCoach::Step(GC_Main& main) {
    if (!m_bEnabled || !main.m_UIs || !main.m_UIs->m_UI_TutorialMessage) return false;
    UI_TutorialMessage& message = *main.m_UIs->m_UI_TutorialMessage;
    if (message.IsActive()) return true;

    const int phase = static_cast<int>(main.PHASE());
    // Counts entries into READY, not frames spent in it: calls that see PLAY, READY, READY, PLAY,
    // READY add 2. This needs m_nLastPhase to be updated after the test.
    if (phase != m_nLastPhase && main.PHASE() == Phase::READY) ++m_nReadies;
    m_nLastPhase = phase;

    const Note note = NoteDue(main);
    if (note == Note::NUM) return false;
    Show(main, note);
    // Reports the box's real state, so the loop is held only if the box did open.
    return message.IsActive();
}

TutorialCoach::E_NOTE TutorialCoach::NoteDue(GC_Main& main) {
    // A note already shown fails this test, so control moves on to the next one. The order of the
    // tests in PLAY is therefore their priority: FIRST_PLAY takes the first PLAY call, and the
    // others can come up only on later calls.
    auto due = [&](Note eNote, bool bNow) { return bNow && !WasShown(eNote); };
    switch (main.PHASE()) {
        case Phase::READY:
            // The first Ready opens the match; from the second on nobody could play.
            if (due(Note::READY, m_nReadies >= 2)) return Note::READY;
            break;
        case Phase::PLAY:
            if (due(Note::FIRST_PLAY, true)) return Note::FIRST_PLAY;
            if (due(Note::REFUSED, AnyOfMine(main, [](const GC_Main::CardInfo& ci) {
                        return ci.eState == State::RETURNING && ci.nStateCount == 0;
                    })))
                return Note::REFUSED;
            if (due(Note::BOTH_PILES, AnyOfMine(main, [](const GC_Main::CardInfo& ci) {
                        return ci.eState == State::IDLE && ci.nStateCount == 1 &&
                               ci.eAttachablePos == Pos::BOTH;
                    })))
                return Note::BOTH_PILES;
            if (due(Note::WARNING, main.WarningCount() > 0)) return Note::WARNING;
            break;
        case Phase::STOP:
            if (due(Note::NEXT_LEAD, main.m_UIs->m_UI_SelectNextLead->gameObject().activeSelf()))
                return Note::NEXT_LEAD;
            break;
        default:
            break;
    }
    // NUM stands for "nothing due"; Step must filter it out before Show.
    return Note::NUM;
}

void TutorialCoach::Show(GC_Main& main, E_NOTE eNote) {
    // NUM would index past the end of m_bShown. The flag is set even if the box then stays closed,
    // so a note is never tried twice.
    m_bShown[static_cast<std::size_t>(eNote)] = true;
    UI_TutorialMessage& message = *main.m_UIs->m_UI_TutorialMessage;
    message.AddText(TextsOf(eNote));
    // Every note is about the piles or the player's own hand: both stay in sight.
    message.Show(UI_TutorialMessage::E_PLACE::ABOVE_PILES);
}
