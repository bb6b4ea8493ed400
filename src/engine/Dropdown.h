#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/PointerHandler.h"

namespace engine {

class GameObject;

// A button that opens a list of options above the scene; picking one sets the
// value, shows its text in the caption (the child "Label" text) and raises
// onValueChanged. A press outside the list closes it.
class Dropdown : public Behaviour, public PointerHandler {
public:
    ENGINE_CLONEABLE(Dropdown)

    std::vector<std::string> options;
    Event<int> onValueChanged;
    bool interactable = true;
    float itemHeight = 110.0f;  // reference pixels

    int value() const { return m_value; }
    // Sets the value (clamped to the options) and raises onValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    bool IsExpanded() const;
    void Show();
    void Hide();
    // The option buttons while the list is open (for scripted players).
    GameObject* ItemObject(int index) const;

    bool AcceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void OnPointerClick(Vector2) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_value = 0;
    GameObject* m_list = nullptr;
};

}  // namespace engine
