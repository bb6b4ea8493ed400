#include "screens/ResultAgainButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "screens/ResultControl.h"
#include "screens/ScreenParts.h"
#include "screens/UI_Result.h"

namespace {
constexpr engine::Color kAgain{0.2f, 0.6f, 0.3f, 1};
}

void MakeResultAgainButton(engine::GameObject& safeArea, ResultControl& control) {
    // Between the panel (whose whole face returns to the menu) and the banner.
    engine::Button& again = screen_parts::MakeButton(
        UI_Result::AGAIN_BUTTON_NAME, safeArea, {{0.5f, 0.0f}, {0, 320}, {600, 150}}, "もう一度", kAgain, 56);
    again.onClick.AddListener([&control] { control.ClickAgain(); });
    again.gameObject().SetActive(false);
}
