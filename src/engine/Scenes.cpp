/*
 * Keeps a process-wide table of scene builders by name. Load only checks the name and queues it
 * with the current world; Build is what calls the builder.
 */
#include "engine/Scenes.h"

#include <map>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
std::map<std::string, Scenes::Builder, std::less<>>& Registry() {
    // Created on first use, so builders can be registered during static initialization.
    // std::less<> allows lookup by string_view without building a string.
    static std::map<std::string, Scenes::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void Scenes::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder.
    Registry()[std::move(name)] = std::move(builder);
}

bool Scenes::Exists(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

std::vector<std::string> Scenes::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, builder] : Registry())
        names.push_back(name);
    return names;
}

bool Scenes::Load(std::string_view name) {
    if (!Exists(name)) {
        Log::Error("シーンが見つかりません: " + std::string(name));
        return false;
    }
    World::Current().QueueSceneLoad(name);
    return true;
}

void Scenes::Build(std::string_view name, World& world) {
    auto it = Registry().find(name);
    if (it != Registry().end()) it->second(world);
}

const std::string& Scenes::activeSceneName() {
    return World::Current().activeSceneName();
}

}  // namespace engine
