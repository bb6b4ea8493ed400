#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/RectTransform.h"

// General helpers of the screens and the table.
class Utility {
public:
    // --- screen points and layout boxes (screen-space overlay, no camera) ---
    // The screen point in the local coordinates of `rect`'s parent box.
    static engine::Vector2 GetUILocalPosAtScreenPoint(const engine::RectTransform& rect,
                                                      engine::Vector2 screenPoint);
    // Puts `rect` at the screen point (local position with z = 0).
    static void SetUIAtScreenPoint(engine::RectTransform& rect, engine::Vector2 screenPoint);

    // --- scenes (defined in screens/UtilityLoadScene.cpp) ---
    // The name of the scene that was active when LoadScene last ran.
    static std::string m_strPreviousSceneName;
    // Remembers the active scene's name, then loads the scene `name`.
    static void LoadScene(const std::string& name);
};
