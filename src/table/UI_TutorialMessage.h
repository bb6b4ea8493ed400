#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

// A paged message box: shows its pages one after another in "SafeArea/Text",
// each closed by a tap (ClickMe), and hides itself after the last one.
class UI_TutorialMessage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_TutorialMessage)

    // Where the box stands: in the middle of the screen, or as a lower box in
    // the band above the play area, so that the piles and the player's own
    // hand stay in sight while a note about them is read.
    enum class E_PLACE : int { CENTER, ABOVE_PILES, NUM };

    // Pages still to show, first page first.
    std::vector<std::string> m_strList;
    // Raised when the last page is dismissed.
    engine::Event<> m_OnEndShow;

    void AddText(std::string strText);
    void AddText(const std::vector<std::string>& strTexts);
    // Shows the first waiting page; without pages the widget stays hidden.
    void Show(E_PLACE ePlace = E_PLACE::CENTER);
    bool IsActive() const;
    // The tap handler: next page, or close after the last.
    void ClickMe();

private:
    struct Piece {
        engine::GameObject* object = nullptr;
        engine::Vector2 position;
        engine::Vector2 size;
    };

    void Place(E_PLACE ePlace);
    void SetNext();
    void SetText(std::string strText);

    // The box, its text and its hint as the scene built them (the centre place).
    std::array<Piece, 3> m_Pieces{};
    bool m_bPiecesKept = false;
};
