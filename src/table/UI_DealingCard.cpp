/*
 * Flies one card by a routine that works out its progress each frame from the time passed since
 * the start, and applies that single fraction to position, scale and colour. The end point,
 * duration and colours have to be set before StartAnimation, while the start point and scale are
 * read from the card's own transform.
 */
#include "table/UI_DealingCard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"
#include "table/SpritePooler.h"

namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SetUniformScale(engine::RectTransform& rect, float s) {
    rect.SetLocalScale({s, s, s});
}

}  // namespace

void UI_DealingCard::SetSprite(const std::string& name) {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->sprite = SpritePooler::PictureName(name);
}

void UI_DealingCard::StartAnimation() {
    StartRoutine("Animation", Animation());
}

engine::Routine UI_DealingCard::Animation() {
    auto& rect = rectTransform();
    auto* image = gameObject().GetComponent<engine::Image>();
    const double startTime = engine::Time::time();
    const engine::Vector2 start = rect.localPosition().xy();
    const float startScale = rect.localScale().x;
    for (;;) {
        const double e = engine::Time::time() - startTime;
        if (e > m_fTime) break;
        // For a duration of zero the first pass has e = 0 and doesn't break, so the division is
        // avoided and t is 0.
        const float t = std::clamp(m_fTime > 0.0f ? static_cast<float>(e / m_fTime) : 0.0f, 0.0f, 1.0f);
        const engine::Vector2 p = engine::Vector2::Lerp(start, m_vecEnd, t);
        rect.SetLocalPosition({p.x, p.y, 0.0f});
        SetUniformScale(rect, startScale + (m_fEndScale - startScale) * t);
        if (image) image->color = Lerp(m_StartColor, m_EndColor, t);
        co_await engine::NextFrame();
    }
    // The loop leaves without drawing the frame that passes the end. With 0.5 seconds and frames
    // at 0.48 and 0.52, the last drawn t is 0.96, and these lines set the exact end values.
    rect.SetLocalPosition({m_vecEnd.x, m_vecEnd.y, 0.0f});
    SetUniformScale(rect, m_fEndScale);
    if (image) image->color = m_EndColor;
    if (m_bAutoDestroy) engine::GameObject::Destroy(&gameObject());
}
