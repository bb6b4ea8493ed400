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
    bool IsOutcomeKnown() const override { return true; }

    // Sets the banner's text for the mode and the winner, plays its sound
    // (none for a draw) and shows it.
    void AnnounceWinner();
    // The banner's text: the winner's name in versus mode, else win or loss
    // from my seat's side; "引き分け" for a draw.
    std::string BannerText() const;

private:
    engine::Routine Run();
};
