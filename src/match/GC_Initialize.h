#pragma once

#include "engine/Routine.h"
#include "match/GameController.h"

// Lets every table widget run its first-frame step (the hand and pile widgets
// record their slot points then) under a black cover, then hides them all.
class GC_Initialize : public GameController {
public:
    ENGINE_CLONEABLE(GC_Initialize)
    static constexpr const char* kObjectName = "GC_Initialize";

    // All frame counts of the match are frames of this rate.
    static constexpr int TARGET_FRAME_RATE = 60;

    void Start() override;

private:
    engine::Routine Run();
};
