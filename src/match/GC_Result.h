#pragma once

#include <string>

#include "engine/Routine.h"
#include "match/GameController.h"

// The winner banner, the screenshot of the finished table for the result
// screen's share, and in the tutorial the closing messages.
class GC_Result : public GameController {
public:
    ENGINE_CLONEABLE(GC_Result)
    static constexpr const char* kObjectName = "GC_Result";

    static constexpr int VERSUS_BANNER_SIZE = 100;
    static constexpr double AFTER_SCREENSHOT_WAIT = 0.1;
    // Cut short by a tap.
    static constexpr float BANNER_WAIT = 3.0f;

    void Start() override;

    // The banner text for the match's mode and winner; plays its sound.
    std::string MakeBannerText() const;

private:
    engine::Routine Run();
};
