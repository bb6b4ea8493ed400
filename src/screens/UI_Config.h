#pragma once

#include <string>

#include "engine/Behaviour.h"

// The settings screen's widget: writes the labels of its three buttons,
// found by child path under "SafeArea/Panel".
class UI_Config : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Config)

    void SetChangeHandicapButton(int nID);
    void SetChangeSEButton(bool bOn);
    void SetChangeBGMButton(int nID);

    // The labels (rich text) of each setting value.
    static std::string HandicapLabel(int nID);
    static std::string SELabel(bool bOn);
    static std::string BGMLabel(int nID);

private:
    void SetLabel(const char* path, const std::string& text);
};
