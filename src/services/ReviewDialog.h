#pragma once

#include <memory>

#include "engine/Behaviour.h"

class UI_OK_Button;

// The game's own question whether the player would review the game in the
// store: a yes/no dialog over the current scene, on a canvas of its own. It
// sits on the dialog's root and removes the dialog once answered, or once
// nobody waits for the answer any more.
class ReviewDialog : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ReviewDialog)

    enum class E_ANSWER : int { NONE, YES, NO, GONE };

    // Shared by the dialog and whoever waits for it; the waiter holds it.
    struct Session {
        E_ANSWER answer = E_ANSWER::NONE;
    };

    static constexpr const char* OBJECT_NAME = "ReviewDialog";
    static constexpr int SORTING_ORDER = 1000;

    // Builds the dialog. The answer turns YES or NO at a tap on a button and
    // GONE if the dialog is destroyed unanswered (e.g. with its scene).
    static UI_OK_Button& Build(const std::shared_ptr<Session>& session);

    void Answer(E_ANSWER answer);
    void Update() override;
    void OnDestroy() override;

private:
    std::weak_ptr<Session> m_session;
};
