/*
 * Swaps scenes: an unknown name is refused before anything is destroyed, and the old roots are
 * gone before the new builder runs.
 */
#include "engine/SceneLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectLifetime.h"
#include "engine/Scenes.h"
#include "engine/World.h"

namespace engine {

bool SceneLoader::LoadNow(std::string_view name) {
    if (!Scenes::Exists(name)) {
        Log::Error("シーンが見つかりません: " + std::string(name));
        return false;
    }
    for (auto& root : m_world.roots())
        if (!root->survivesSceneLoad()) m_lifetime.QueueDestroy(*root);
    m_lifetime.ProcessDestroyQueue();
    m_active = std::string(name);
    m_lifetime.BeginBuild();
    Scenes::Build(name, m_world);
    m_lifetime.EndBuild();
    return true;
}

void SceneLoader::LoadPending() {
    if (m_pending.empty()) return;
    // Taken out before loading, so that a load queued by the builder stays pending instead of
    // being cleared.
    std::string name = std::move(m_pending);
    m_pending.clear();
    LoadNow(name);
}

}  // namespace engine
