// Utility's scene loading; its screen-point helpers are in table/Utility.cpp.
#include "engine/Scenes.h"
#include "table/Utility.h"

std::string Utility::m_strPreviousSceneName;

void Utility::LoadScene(const std::string& name) {
    m_strPreviousSceneName = engine::Scenes::activeSceneName();
    engine::Scenes::Load(name);
}
