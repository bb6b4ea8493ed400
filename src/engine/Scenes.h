#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Scenes are built by code: one builder per scene name. Loading takes effect
// at the end of the frame: every object not marked to survive is destroyed,
// then the builder runs.
class Scenes {
public:
    using Builder = std::function<void(World&)>;

    static void Register(std::string name, Builder builder);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();
    // Queues the load; false (and an error line) when no such scene exists.
    static bool Load(std::string_view name);
    static const std::string& activeSceneName();

private:
    friend class World;
    friend class SceneLoader;
    static void Build(std::string_view name, World& world);
};

}  // namespace engine
