#pragma once

#include <string>

#include "screens/SceneControl.h"

namespace engine {
class Text;
}

// The rules screen: the rules of Speed and the controls of this game as one
// rich text.
class ExplainControl : public SceneControl {
public:
    ENGINE_CLONEABLE(ExplainControl)

    engine::Text* m_TextExplain = nullptr;

    // Fills the text before the first frame is drawn.
    void Awake() override;
    void Start() override;
    void ClickReturn();

    void SetExplain();
    // The composed rules text.
    static std::string ExplainText();
    // How to play with a keyboard; shown after the rules.
    static std::string KeyboardText();
};
