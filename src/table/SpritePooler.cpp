#include "table/SpritePooler.h"

SpritePooler* SpritePooler::m_instance = nullptr;

const Sprite* SpritePooler::GetByName(const std::string& strName) const {
    for (const Sprite& sprite : m_Sprites)
        if (sprite.name == strName) return &sprite;
    return nullptr;
}

const Sprite* SpritePooler::GetByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_Sprites.size())) return nullptr;
    return &m_Sprites[static_cast<std::size_t>(nIndex)];
}

std::string SpritePooler::PictureName(const std::string& strName) {
    const SpritePooler* pool = GetInstance();
    const Sprite* sprite = pool ? pool->GetByName(strName) : nullptr;
    return sprite ? sprite->name : std::string();
}

void SpritePooler::Awake() {
    // The last pool created is the registered one.
    m_instance = this;
}

void SpritePooler::OnDestroy() {
    // A pool created later stays registered when an older one goes.
    if (m_instance == this) m_instance = nullptr;
}
