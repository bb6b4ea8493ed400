#pragma once

namespace engine {
class World;
}

// The scenes of the screens, built by code. The start-up scene is the first
// one the application opens; the others are loaded by name.
inline constexpr const char* kStartupSceneName = "Initialize";

// Registers the start-up scene and "Title", "Menu", "Config", "Explain",
// "Log" and "Result".
void RegisterScreenScenes();

void BuildInitializeScene(engine::World& world);
void BuildTitleScene(engine::World& world);
void BuildMenuScene(engine::World& world);
void BuildConfigScene(engine::World& world);
void BuildExplainScene(engine::World& world);
void BuildLogScene(engine::World& world);
void BuildResultScene(engine::World& world);
