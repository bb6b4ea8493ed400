#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/PointerHandler.h"

namespace engine {

class GameObject;

// On the root of an open drop-down's list: tells the drop-down when the list
// goes (with its scene, or before the drop-down when the world closes), so
// that it never reaches for a list that is gone.
class DropdownList : public Behaviour {
public:
    ENGINE_CLONEABLE(DropdownList)
    class Dropdown* owner = nullptr;
    void OnDestroy() override;
};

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
    // An open list is placed again when the screen changes size.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_value = 0;
    friend class DropdownList;
    GameObject* m_list = nullptr;
    std::uint64_t m_listLayout = 0;  // the screen layout the open list was placed for
};

}  // namespace engine
