/*
 * Scrolls by moving the content's anchored y between 0 at the top and ScrollRange at the bottom.
 * Drags, the wheel and LateUpdate change the position or the height and then call Clamp, which
 * restores that range. The two parts are looked up by path on each call, so a missing content
 * makes these methods do nothing.
 */
#include "engine/ScrollRect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

namespace {
GameObject* Content(const ScrollRect& s) {
    return s.gameObject().Find(s.contentPath);
}
GameObject* Viewport(const ScrollRect& s) {
    return s.gameObject().Find(s.viewportPath);
}
}  // namespace

float ScrollRect::ScrollRange() const {
    GameObject* content = Content(*this);
    GameObject* viewport = Viewport(*this);
    if (!content || !viewport) return 0.0f;
    // Content of 1000 in a viewport of 600 can scroll by 400; content that fits gives 0, which
    // pins it to the top.
    return std::max(0.0f, content->rect().rect().height - viewport->rect().rect().height);
}

void ScrollRect::Clamp() {
    if (GameObject* content = Content(*this)) {
        Vector2 position = content->rect().anchoredPosition();
        position.y = std::clamp(position.y, 0.0f, ScrollRange());
        content->rect().SetAnchoredPosition(position);
    }
}

void ScrollRect::OnDrag(Vector2 delta) {
    GameObject* content = Content(*this);
    if (!content) return;
    float scale = gameObject().world().canvasScale();
    // The drag is divided by the canvas scale to get canvas units: 30 at scale 0.5 moves the
    // content by 60. A scale of zero or less counts as 1.
    content->rect().SetAnchoredPosition(content->rect().anchoredPosition() +
                                        Vector2{0.0f, delta.y / (scale > 0 ? scale : 1.0f)});
    Clamp();
}

void ScrollRect::OnScroll(float delta) {
    GameObject* content = Content(*this);
    if (!content) return;
    // Subtracted, so a positive wheel delta moves towards the top: 1 lowers y by 120 at the
    // default step.
    content->rect().SetAnchoredPosition(content->rect().anchoredPosition() -
                                        Vector2{0.0f, delta * wheelStep});
    Clamp();
}

void ScrollRect::LateUpdate() {
    GameObject* content = Content(*this);
    if (!content) return;
    if (fitContentToText) {
        if (auto* text = content->GetComponent<Text>()) {
            float width = content->rect().rect().width;
            const TextMeasurer* m = TextMeasurer::Get();
            // Without a registered measurer the height is only estimated.
            float height = m ? m->PreferredHeight(*text, width) : EstimateTextHeight(*text, width);
            GameObject* viewport = Viewport(*this);
            float minHeight = viewport ? viewport->rect().rect().height : 0.0f;
            content->rect().SetSizeDelta({content->rect().sizeDelta().x, std::max(height, minHeight)});
        }
    }
    // Runs even when nothing was fitted, as the content or the viewport may have changed size and
    // left the position out of range.
    Clamp();
}

float ScrollRect::verticalNormalizedPosition() const {
    GameObject* content = Content(*this);
    float range = ScrollRange();
    // With nothing to scroll the view counts as at the top, which also avoids dividing by zero.
    if (!content || range <= 0.0f) return 1.0f;
    // With a range of 400, y = 100 gives 0.75; the setter turns 0.75 back into 100.
    return 1.0f - content->rect().anchoredPosition().y / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (GameObject* content = Content(*this))
        content->rect().SetAnchoredPosition({content->rect().anchoredPosition().x,
                                             (1.0f - std::clamp(position, 0.0f, 1.0f)) * ScrollRange()});
}

}  // namespace engine
