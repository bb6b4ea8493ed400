#pragma once

#include "engine/Component.h"

// A save record: a component on its own object under the save-data manager,
// loaded once at start-up and saved when a screen asks for it.
class SaveData : public engine::Component {
public:
    enum class E_ID : int { INVALID = -1, USER, GAME_LOG, NUM };

    E_ID m_eID = E_ID::INVALID;

    virtual void Init(E_ID id) { m_eID = id; }
    // Sets the record's keys in the store (everything when `force`, else only
    // what changed); never writes the store out.
    virtual void Save(bool force) = 0;
    virtual void Load() = 0;

    static const char* NameOf(E_ID id);
};
