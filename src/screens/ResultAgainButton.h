#pragma once

namespace engine {
class GameObject;
}
class ResultControl;

// The result screen's 「もう一度」 button, below the result panel: a new match
// of the same mode, difficulty and level. Hidden until the screen is ready.
void MakeResultAgainButton(engine::GameObject& safeArea, ResultControl& control);
