#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Text.h"

// Shows the current and the average frame rate of the last MAX_COUNT frames.
class FPS_Viewer : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(FPS_Viewer)

    static constexpr int MAX_COUNT = 30;

    // The text widget that shows the figures (assigned by the scene builder).
    engine::Text* m_Text = nullptr;
    int m_nIndex = 0;
    std::vector<float> m_listDeltaTime;

    void Start() override;
    void Update() override;
};
