/*
 * Sets the prompt's alpha to |sin(2πt/3)|: 0 at 0 s, 1 at 0.75 s, 0 at 1.5 s.
 */
#include "screens/UI_Title.h"

#include <cmath>
#include <numbers>

#include "engine/Text.h"
#include "engine/Time.h"

float UI_Title::PromptAlpha(double t) {
    return static_cast<float>(std::fabs(std::sin(t * 2.0 * std::numbers::pi / 3.0)));
}

void UI_Title::Update() {
    if (m_textTap) m_textTap->color.a = PromptAlpha(engine::Time::time());
}
