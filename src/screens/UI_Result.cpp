/*
 * Fills the two texts of the result panel and switches its three buttons. ValidButton passes one
 * flag to the three single-button methods, which can also be called separately. Parts are looked
 * up on every call, and a missing one is skipped.
 */
#include "screens/UI_Result.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace {
constexpr const char* kTitle = "SafeArea/Panel/Title";
constexpr const char* kDetail = "SafeArea/Panel/Detail";
constexpr const char* kButton = "SafeArea/Panel/Button";
constexpr const char* kShareButton = "SafeArea/Panel/ShareButton";
}  // namespace

void UI_Result::SetTitle(const std::string& text) {
    if (auto* t = gameObject().Find<engine::Text>(kTitle)) t->text = text;
}

void UI_Result::SetDetail(const std::string& text) {
    if (auto* t = gameObject().Find<engine::Text>(kDetail)) t->text = text;
}

void UI_Result::Clear() {
    SetTitle("");
    SetDetail("");
}

void UI_Result::ValidButton(bool bValid) {
    ReturnButton(bValid);
    ShareButton(bValid);
    AgainButton(bValid);
}

void UI_Result::ReturnButton(bool bValid) {
    if (engine::GameObject* o = gameObject().Find(kButton)) {
        // The object stays active and only stops reacting, whereas the other two buttons are
        // deactivated entirely.
        if (auto* button = o->GetComponent<engine::Button>()) button->interactable = bValid;
        // The "tap to return" hint shows only while a tap does return.
        if (engine::GameObject* hint = o->Find("Text")) hint->SetActive(bValid);
    }
}

void UI_Result::ShareButton(bool bVisible) {
    if (engine::GameObject* o = gameObject().Find(kShareButton)) o->SetActive(bVisible);
}

void UI_Result::AgainButton(bool bVisible) {
    // This button hangs directly under SafeArea, not under Panel as the others do.
    if (engine::GameObject* again = gameObject().Find(std::string("SafeArea/") + AGAIN_BUTTON_NAME))
        again->SetActive(bVisible);
}

engine::Event<>* UI_Result::GetClickEvent() {
    auto* button = gameObject().Find<engine::Button>(kButton);
    // Points into the button component, so it must not outlive that button.
    return button ? &button->onClick : nullptr;
}
