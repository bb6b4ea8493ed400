#pragma once

#include "engine/Behaviour.h"
#include "engine/KeyInput.h"
#include "engine/World.h"
#include "table/PauseLayout.h"

class GameInfo;

// The pause of a match: the pause button, Escape or the Back key, and the
// player looking away (PauseRequest: the window losing the focus or being
// minimised, the page hidden) hold the whole table where it is: its
// behaviours and routines stand still, the match clock and the opponent stop
// and the sound is held. The pause panel offers 「再開」 (resume) and
// 「メニューへ」, which leaves the match unrecorded. A match can be paused from
// its first frame until its outcome is known.
class MatchPause : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(MatchPause)
    static constexpr const char* kObjectName = "PauseCanvas";

    PauseWidgets m_Widgets;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsPaused() const { return m_bPaused; }
    // Whether the world's match scene is paused (false without one): for
    // test hooks and hosts that report the game's state.
    static bool IsMatchPaused(const engine::World& world);
    bool CanPause() const;
    void Pause();
    // Lets the table go on from the end of this frame, so that the tap on
    // 「再開」 is not also taken by the table (as a tap that skips a wait).
    void Resume();
    void ToMenu();

private:
    bool OnKey(engine::Key key);
    void SetTablePaused(bool paused);

    bool m_bPaused = false;
    bool m_bResumeAtEnd = false;
    int m_nKeyListener = -1;
    int m_nPauseListener = -1;
    // The match's state, found on first use: it lives as long as this scene.
    mutable const GameInfo* m_info = nullptr;
};
