#pragma once

#include "screens/SceneControl.h"

// The start-up scene's controller: brings the process-wide services up in
// their fixed order, counts the start-up and opens the title.
class InitializeControl : public SceneControl {
public:
    ENGINE_CLONEABLE(InitializeControl)

    void Start() override;
};
