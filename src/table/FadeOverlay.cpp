#include "table/FadeOverlay.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "table/LayoutKit.h"
#include "table/UI_Fade.h"

namespace {

// A fader made earlier in a scene build that is still running registers only
// when the build ends; find it among the roots meanwhile.
UI_Fade* FindUnregisteredFader() {
    for (const auto& root : engine::World::Current().roots())
        if (!root->IsDestroyed())
            if (auto* fade = root->GetComponent<UI_Fade>()) return fade;
    return nullptr;
}

}  // namespace

UI_Fade& EnsureFadeOverlay() {
    if (!UI_Fade::IsNull()) return *UI_Fade::instance();
    if (UI_Fade* pending = FindUnregisteredFader()) return *pending;
    engine::GameObject& root = engine::GameObject::Create("UI_Fade");
    root.AddComponent<engine::Canvas>().sortingOrder = FADE_SORTING_ORDER;
    // While shown the cover takes every tap.
    table_layout::ScreenCover("Image", root, engine::Color::Black(), true);
    // Added last: the fader finds its image when it wakes.
    return root.AddComponent<UI_Fade>();
}
