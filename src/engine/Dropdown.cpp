/*
 * Shows the chosen option in a label and, on a click, opens a list of all options on a separate
 * root canvas. Show() builds that tree and Hide() destroys it; m_list points to it in between. The
 * DropdownList on the root points back here, so that whichever side goes first can clear the
 * other's pointer.
 */
#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CoverScreen.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int value) {
    // Empty options are handled apart, since clamp would get an upper bound of -1 below its lower
    // bound 0.
    m_value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    int before = m_value;
    SetValueWithoutNotify(value);
    // Compares the clamped value: with three options and 2 chosen, SetValue(9) stays at 2 and
    // raises nothing.
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Dropdown::RefreshShownValue() {
    if (!IsAttached()) return;
    if (auto* label = gameObject().Find<Text>("Label"))
        label->text = options.empty() ? std::string() : options[static_cast<std::size_t>(m_value)];
}

bool Dropdown::IsExpanded() const {
    return m_list != nullptr && !m_list->IsDestroyed();
}

GameObject* Dropdown::ItemObject(int index) const {
    if (!IsExpanded()) return nullptr;
    // The path must match the names that Show() gives the list and its items.
    return m_list->Find("List/Item " + std::to_string(index));
}

void Dropdown::OnPointerClick(Vector2) {
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    // The list lives on a canvas of its own above everything else.
    GameObject& root = GameObject::Create("Dropdown List");
    root.AddComponent<Canvas>().sortingOrder = 30000;
    root.AddComponent<DropdownList>().owner = this;
    m_list = &root;
    m_listLayout = root.world().layoutVersion();

    GameObject& blocker = GameObject::Create("Blocker", &root);
    blocker.rect().Stretch();
    // Reaches past the canvas, so a click beside a letterboxed canvas also closes the list.
    blocker.AddComponent<CoverScreen>();
    auto& blockerImage = blocker.AddComponent<Image>();
    blockerImage.color = {0, 0, 0, 0.25f};
    blocker.AddComponent<Button>().onClick.AddListener([this] { Hide(); });

    Rect own = rectTransform().WorldRect();
    float scale = root.world().canvasScale();
    Rect canvas = root.world().canvasRect();
    auto count = static_cast<float>(options.size());
    float width = own.width / scale;
    float height = itemHeight * count;
    // Below the drop-down when there is room, else above it.
    float topBelow = (own.y - canvas.y) / scale;
    // With the drop-down's bottom edge 300 pixels above the canvas's and scale 0.5, 600 units are
    // free: five items of 100 fit and start at 100, seven do not and go above.
    bool below = topBelow - height >= 0.0f;
    float listBottom = below ? topBelow - height : (own.y + own.height - canvas.y) / scale;

    GameObject& list = GameObject::Create("List", &root);
    list.rect().SetAnchors({0, 0}, {0, 0});
    list.rect().SetPivot({0, 0});
    list.rect().SetAnchoredPosition({(own.x - canvas.x) / scale, listBottom});
    list.rect().SetSizeDelta({width, height});
    auto& listImage = list.AddComponent<Image>();
    listImage.color = {0.97f, 0.97f, 0.97f, 1};
    listImage.cornerRadius = 12;
    listImage.outlineColor = {0.3f, 0.3f, 0.3f, 1};
    listImage.outlineWidth = 3;

    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &list);
        item.rect().SetAnchorMin({0, 1});
        item.rect().SetAnchorMax({1, 1});
        item.rect().SetPivot({0.5f, 1});
        // Leaves 6 units free on either side and, with the offset of 3 below, 3 above and 3 under
        // each item.
        item.rect().SetSizeDelta({-12, itemHeight - 6});
        item.rect().SetAnchoredPosition({0, -itemHeight * static_cast<float>(i) - 3});
        auto& image = item.AddComponent<Image>();
        image.color = static_cast<int>(i) == m_value ? Color{0.78f, 0.88f, 1, 1} : Color{1, 1, 1, 1};
        image.cornerRadius = 8;
        int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.AddListener([this, index] {
            // Closed first, so that listeners of onValueChanged find the list no longer expanded.
            Hide();
            SetValue(index);
        });
        GameObject& label = GameObject::Create("Label", &item);
        label.rect().Stretch();
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.fontSize = static_cast<int>(itemHeight * 0.45f);
        text.color = {0.1f, 0.1f, 0.1f, 1};
    }
}

void Dropdown::Update() {
    // The list's position was computed once in Show(), so a changed layout version means building
    // it anew.
    if (!IsExpanded() || m_list->world().layoutVersion() == m_listLayout) return;
    Hide();
    Show();
}

void Dropdown::Hide() {
    if (IsExpanded()) {
        // Unlinked before the destruction, so that the old list's OnDestroy does not reach back
        // into this drop-down.
        if (auto* link = m_list->GetComponent<DropdownList>()) link->owner = nullptr;
        GameObject::Destroy(m_list);
    }
    m_list = nullptr;
}

void DropdownList::OnDestroy() {
    // Covers a list destroyed by something other than Hide(); the comparison leaves a newer list's
    // pointer alone.
    if (owner && owner->m_list == &gameObject()) owner->m_list = nullptr;
    owner = nullptr;
}

// The list stands under a root of its own, so hiding this object would not hide it.
void Dropdown::OnDisable() {
    Hide();
}
void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace engine
