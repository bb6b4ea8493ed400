#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The pause button and the pause panel of the match scene, on a canvas of
// their own above the table (so that pausing the table leaves them alive):
//
//   "PauseCanvas"            root canvas (sorting order 500)
//     "SafeArea/PauseButton" the pause button, in the top right corner of
//                            the upper player's panel, clear of both hands
//     "Panel"                the pause panel (hidden): a shade over the whole
//                            screen and SafeArea/Box/{Title,Text,Resume,Menu}
struct PauseWidgets {
    engine::GameObject* canvas = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* resumeButton = nullptr;
    engine::Button* menuButton = nullptr;
};

// Builds them in the current world.
PauseWidgets BuildPauseLayout();
