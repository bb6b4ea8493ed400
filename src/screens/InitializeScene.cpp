#include "engine/GameObject.h"
#include "screens/InitializeControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "table/FadeOverlay.h"
#include "table/LayoutKit.h"

using namespace screen_parts;

void BuildInitializeScene(engine::World&) {
    engine::GameObject& canvas = MakeCanvas("Canvas");
    table_layout::ScreenCover("Background", canvas, engine::Color::Black(), true);

    // The screen fader, resident from here on: every later scene fades with it.
    EnsureFadeOverlay();

    engine::GameObject::Create("InitializeControl").AddComponent<InitializeControl>();
}
