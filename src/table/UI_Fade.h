#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"
#include "table/UI_ResidentBase.h"

namespace engine {
class Image;
}

// The screen fader: a full-screen colour image "Image" that scenes show,
// colour and fade to cover themselves. Resident across scene loads.
class UI_Fade : public UI_ResidentBase<UI_Fade> {
public:
    ENGINE_CLONEABLE(UI_Fade)

    // The arguments of one fade.
    struct FadeColorAnimeArgs {
        float fTime = 0.0f;
        engine::Color color;
    };

    engine::Image* m_image = nullptr;

    // The fader's colour: read and written directly on the image.
    engine::Color FADE_COLOR() const;
    void FADE_COLOR(engine::Color color);

    void SetImage(bool bActive);
    // Stops a running fade and fades towards `color` over fTime seconds.
    void FadeColor(engine::Color color, float fTime);
    // The same towards the current red, green and blue with alpha fAlpha.
    void FadeAlpha(float fAlpha, float fTime);

    void Awake() override;

private:
    engine::Routine FadeColorAnime(FadeColorAnimeArgs args);
};
