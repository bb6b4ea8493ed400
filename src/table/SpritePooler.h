#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"

// A named card picture. The renderer finds the picture by this name.
struct Sprite {
    std::string name;
};

// The scene's one store of card pictures; widgets take every picture they
// show from it by name. The scene fills m_Sprites when it is built; the code
// never changes the list.
class SpritePooler : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(SpritePooler)

    std::vector<Sprite> m_Sprites;

    static SpritePooler* GetInstance() { return m_instance; }

    // The first sprite named exactly strName, or null.
    const Sprite* GetByName(const std::string& strName) const;
    // The sprite at nIndex, or null when nIndex is outside the list.
    const Sprite* GetByIndex(int nIndex) const;

    // The picture name a widget shows for strName: the pool's sprite of that
    // name, or "" (no picture) when the pool lacks it or there is no pool.
    static std::string PictureName(const std::string& strName);

    void Awake() override;
    void OnDestroy() override;

private:
    static SpritePooler* m_instance;
};
