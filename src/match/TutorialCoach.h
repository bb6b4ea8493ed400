#pragma once

#include <array>

class GC_Main;

// The coaching notes of the tutorial match: short explanations shown in the
// tutorial message box at the moments they apply (the first play, the first
// refused card, a card that fits both piles, the first warning, a Ready, the
// first choice of a next lead). Each note shows once per match. While a note
// is up the play loop stands still: the opponent waits, nothing moves and the
// play time does not grow.
class TutorialCoach {
public:
    enum class E_NOTE : int { FIRST_PLAY, REFUSED, BOTH_PILES, WARNING, READY, NEXT_LEAD, NUM };

    bool m_bEnabled = false;

    // Called by the play loop at the start of each of its frames; shows the
    // note that applies now, if any. True while a note is up: the loop then
    // skips its step.
    bool Step(GC_Main& main);

    bool WasShown(E_NOTE eNote) const { return m_bShown[static_cast<std::size_t>(eNote)]; }

private:
    E_NOTE NoteDue(GC_Main& main);
    void Show(GC_Main& main, E_NOTE eNote);

    std::array<bool, static_cast<std::size_t>(E_NOTE::NUM)> m_bShown{};
    int m_nReadies = 0;
    int m_nLastPhase = -1;
};
