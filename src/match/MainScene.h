#pragma once

// Registers the match scene "Main": the table widgets, the match state, the
// widget bundle, the seats "P0" and "P1", the running first controller and
// the inactive templates of the later ones, chained by m_Next.
void RegisterMainScene();

namespace engine {
class World;
}
// Builds the match scene's objects into the current world (the scene's builder).
void BuildMainScene(engine::World& world);
