#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "sound/SoundIDs.h"

// Put beside a button: a click on it plays m_eID at volume 1 through the
// sound-effect manager. The scene sets the ID.
class ClickPlaySE2D : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ClickPlaySE2D)

    ClickPlaySE2D() = default;
    // A copy binds to its own object's button when it wakes.
    ClickPlaySE2D(const ClickPlaySE2D& other) : engine::Behaviour(other), m_eID(other.m_eID) {}

    SoundIDs::E_SE2D m_eID = SoundIDs::E_SE2D::INVALID;

    void OnClick();

    void Awake() override;
    void Start() override;

private:
    bool Bind();

    // The button's listener holds this weakly, so a listener that outlives the
    // component (or was copied with its button) does nothing.
    std::shared_ptr<ClickPlaySE2D*> m_self;
};
