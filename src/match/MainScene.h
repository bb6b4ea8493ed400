#pragma once

// Registers the match scene "Main": the table widgets, the match state, the
// widget bundle, the seats "P0" and "P1", the running first controller and
// the inactive templates of the later ones, chained by m_Next.
void RegisterMainScene();

namespace engine {
class World;
}
class GameInfo;
class UIs;

// The root that holds the match's own objects: "GameInfo", "UIs", "P0", "P1"
// and "GameControllers" (the table widgets are under the canvas).
inline constexpr const char* MATCH_ROOT = "Match";

// Builds the match scene's objects into the current world (the scene's builder).
void BuildMainScene(engine::World& world);

// The match state and the widget bundle of the match scene in `world`, or
// null when no match scene is loaded.
GameInfo* FindGameInfo(const engine::World& world);
UIs* FindUIs(const engine::World& world);
