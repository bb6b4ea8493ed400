/*
 * Queues pages of text and shows them one at a time. Show places the box and takes the first page
 * off the queue; each ClickMe takes the next, and the tap that finds the queue empty closes the
 * box. Place moves the pieces from geometry kept at its first call.
 */
#include "table/UI_TutorialMessage.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "sound/SE2DManager.h"
#include "table/TableLayout.h"

namespace {

void PlaySound(SoundIDs::E_SE2D id) {
    if (auto* se = SE2DManager::instance()) se->Play(id, 1.0f);
}

// Same order as m_Pieces, which Place unpacks as box, text and hint.
constexpr const char* kPiecePaths[] = {"SafeArea/Box", "SafeArea/Text", "SafeArea/Hint"};

// The lower box above the play area, in the safe area's units (origin at its
// centre): from just above the play area's outline to below the pause button,
// over the upper player's hand.
constexpr float kAboveBottom = table_layout::kPlayAreaSize.y * 0.5f + 30.0f;
constexpr float kAboveHeight = 440.0f;
constexpr float kAboveCentre = kAboveBottom + kAboveHeight * 0.5f;

}  // namespace

void UI_TutorialMessage::AddText(std::string strText) {
    m_strList.push_back(std::move(strText));
}

void UI_TutorialMessage::AddText(const std::vector<std::string>& strTexts) {
    for (const auto& text : strTexts)
        m_strList.push_back(text);
}

void UI_TutorialMessage::Show(E_PLACE ePlace) {
    if (m_strList.empty()) return;
    Place(ePlace);
    SetNext();
    gameObject().SetActive(true);
}

bool UI_TutorialMessage::IsActive() const {
    return gameObject().activeSelf();
}

void UI_TutorialMessage::ClickMe() {
    if (!m_strList.empty()) {
        SetNext();
        PlaySound(SoundIDs::E_SE2D::SELECT);
        return;
    }
    m_strList.clear();
    // Hidden before the event is raised, so a handler may add pages and call Show without the box
    // being switched off afterwards.
    gameObject().SetActive(false);
    PlaySound(SoundIDs::E_SE2D::CANCEL);
    m_OnEndShow.Invoke();
}

void UI_TutorialMessage::Place(E_PLACE ePlace) {
    // Kept once, before anything is moved; a later reading would take a shifted box for the centre
    // place.
    if (!m_bPiecesKept) {
        for (std::size_t i = 0; i < m_Pieces.size(); ++i) {
            engine::GameObject* object = gameObject().Find(kPiecePaths[i]);
            if (object) m_Pieces[i] = {object, object->rect().anchoredPosition(), object->rect().sizeDelta()};
        }
        m_bPiecesKept = true;
    }
    const auto [box, text, hint] = m_Pieces;
    // Starting from the kept geometry lets CENTER undo an earlier ABOVE_PILES.
    for (const Piece& piece : m_Pieces) {
        if (!piece.object) continue;
        piece.object->rect().SetAnchoredPosition(piece.position);
        piece.object->rect().SetSizeDelta(piece.size);
    }
    if (ePlace != E_PLACE::ABOVE_PILES || !box.object) return;
    // The same pieces, the box shortened, each kept where it was inside it.
    const float shift = kAboveCentre - box.position.y;
    // With a box 640 high, spare is 200: a text 300 high shrinks to 150, its lower limit, not 100.
    // The hint rises an extra 100, as the bottom edge is now that much nearer the box's centre.
    const float spare = box.size.y - kAboveHeight;
    box.object->rect().SetAnchoredPosition({box.position.x, kAboveCentre});
    box.object->rect().SetSizeDelta({box.size.x, kAboveHeight});
    if (text.object) {
        text.object->rect().SetAnchoredPosition({text.position.x, text.position.y + shift});
        text.object->rect().SetSizeDelta({text.size.x, std::max(text.size.y - spare, text.size.y * 0.5f)});
    }
    if (hint.object)
        hint.object->rect().SetAnchoredPosition({hint.position.x, hint.position.y + shift + spare * 0.5f});
}

void UI_TutorialMessage::SetNext() {
    if (m_strList.empty()) return;
    SetText(m_strList.front());
    m_strList.erase(m_strList.begin());
}

void UI_TutorialMessage::SetText(std::string strText) {
    gameObject().Find<engine::Text>("SafeArea/Text")->text = std::move(strText);
}
