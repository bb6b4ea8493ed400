/*
 * Fades by writing a blended colour straight to the image each frame, so the image itself holds
 * the current state and a new fade goes on from whatever colour is showing. Fades only recolour:
 * Awake hides the image, and SetImage has to show it before a fade can be seen.
 */
#include "table/UI_Fade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"

void UI_Fade::Awake() {
    UI_ResidentBase<UI_Fade>::Awake();
    m_image = gameObject().Find<engine::Image>("Image");
    SetImage(false);
}

engine::Color UI_Fade::FADE_COLOR() const {
    return m_image ? m_image->color : engine::Color::Clear();
}

void UI_Fade::FADE_COLOR(engine::Color color) {
    if (m_image) m_image->color = color;
}

void UI_Fade::SetImage(bool bActive) {
    if (m_image) m_image->gameObject().SetActive(bActive);
}

void UI_Fade::FadeColor(engine::Color color, float fTime) {
    // Two fades running together would overwrite each other's colour every frame.
    StopRoutine("FadeColorAnime");
    StartRoutine("FadeColorAnime", FadeColorAnime({fTime, color}));
}

void UI_Fade::FadeAlpha(float fAlpha, float fTime) {
    engine::Color target = FADE_COLOR();
    target.a = fAlpha;
    FadeColor(target, fTime);
}

engine::Routine UI_Fade::FadeColorAnime(FadeColorAnimeArgs args) {
    float counter = 0.0f;
    const engine::Color start = FADE_COLOR();
    // Refers into args, which is passed by value and so lives in the routine across its waits.
    const engine::Color& target = args.color;
    for (;;) {
        if (counter > args.fTime) {
            FADE_COLOR(target);
            co_return;
        }
        // A fade of no length reaches its colour at once.
        const float t = args.fTime > 0.0f ? std::clamp(counter / args.fTime, 0.0f, 1.0f) : 1.0f;
        // With fTime 0.5 and counter 0.25, t is 0.5, and a fade from alpha 0 to 1 stands at 0.5.
        FADE_COLOR({start.r + (target.r - start.r) * t, start.g + (target.g - start.g) * t,
                    start.b + (target.b - start.b) * t, start.a + (target.a - start.a) * t});
        counter += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
}
