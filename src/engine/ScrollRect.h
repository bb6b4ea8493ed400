#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/PointerHandler.h"

namespace engine {

// A vertical scroll view: its child "Viewport" clips, and the viewport's
// child "Content" moves up and down under a drag or the mouse wheel. When the
// content holds a Text and fitContentToText is set, the content's height
// follows the text. Scenes whose layout names the parts differently set the
// two paths (an empty viewport path makes the scroll view its own viewport).
class ScrollRect : public Behaviour, public PointerHandler {
public:
    ENGINE_CLONEABLE(ScrollRect)

    std::string viewportPath = "Viewport";
    std::string contentPath = "Viewport/Content";
    bool fitContentToText = true;
    float wheelStep = 120.0f;

    bool WantsDrag() const override { return true; }
    bool WantsClick() const override { return false; }
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;
    void LateUpdate() override;

    // 1 at the top, 0 at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    float ScrollRange() const;

private:
    void Clamp();
};

}  // namespace engine
