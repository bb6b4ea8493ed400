#pragma once

#include <string>
#include <string_view>

namespace engine {

class ObjectLifetime;
class World;

// Loading scenes by name: a load asked for during a frame is carried out at
// the frame's end; loading destroys every root not marked to survive scene
// loads, then runs the scene's builder, whose objects wake when it returns.
class SceneLoader {
public:
    SceneLoader(World& world, ObjectLifetime& lifetime) : m_world(world), m_lifetime(lifetime) {}

    void Queue(std::string_view name) { m_pending = std::string(name); }
    bool pending() const { return !m_pending.empty(); }
    // Carries out a queued load, if any.
    void LoadPending();
    bool LoadNow(std::string_view name);
    const std::string& activeSceneName() const { return m_active; }

private:
    World& m_world;
    ObjectLifetime& m_lifetime;
    std::string m_pending;
    std::string m_active;
};

}  // namespace engine
