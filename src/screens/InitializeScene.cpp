#include "engine/CoverScreen.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "screens/InitializeControl.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenScenes.h"
#include "table/UI_Fade.h"

using namespace screen_parts;

void BuildInitializeScene(engine::World&) {
    engine::GameObject& canvas = MakeCanvas("Canvas");
    engine::GameObject& blank = engine::GameObject::Create("Background", &canvas);
    blank.rect().Stretch();
    blank.AddComponent<engine::CoverScreen>();
    blank.AddComponent<engine::Image>().color = engine::Color::Black();

    // The screen fader, resident from here on: every later scene fades with it.
    if (UI_Fade::IsNull()) {
        engine::GameObject& fader = MakeCanvas("Fade", 1000);
        engine::GameObject& image = engine::GameObject::Create("Image", &fader);
        image.rect().Stretch();
        image.AddComponent<engine::CoverScreen>();
        image.AddComponent<engine::Image>().color = engine::Color::Black();
        fader.AddComponent<UI_Fade>();
    }

    engine::GameObject::Create("InitializeControl").AddComponent<InitializeControl>();
}
