#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
}

// The colour choice: buttons "SafeArea/Panel/Black" and "SafeArea/Panel/Red"
// in the panel "SafeArea/Panel", the prompt "SafeArea/Text" and the dimming
// backdrop "Gray" outside the safe area.
class UI_SelectSide : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_SelectSide)

    engine::Event<>& GetClickBlackEvent() const;
    engine::Event<>& GetClickRedEvent() const;
    engine::RectTransform& GetPanelRectTrans() const;
    engine::RectTransform& GetBlackRectTrans() const;
    engine::RectTransform& GetRedRectTrans() const;
    // Computed at each call.
    engine::Vector2 GetBlackScreenPosition() const;
    engine::Vector2 GetRedScreenPosition() const;
    // Hides the backdrop and the prompt once a side is chosen.
    void DeactiveInGetting();

    static constexpr const char* PANEL_PATH = "SafeArea/Panel";
    static constexpr const char* BLACK_PATH = "SafeArea/Panel/Black";
    static constexpr const char* RED_PATH = "SafeArea/Panel/Red";
    static constexpr const char* GRAY_PATH = "Gray";
    static constexpr const char* TEXT_PATH = "SafeArea/Text";

private:
    engine::GameObject& Part(const char* path) const;
};
