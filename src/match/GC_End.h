#pragma once

#include <string>

#include "match/GameController.h"

// Records a one-player match in the statistics, fills the result data and
// leaves the match scene for the result screen (the menu after the tutorial).
class GC_End : public GameController {
public:
    ENGINE_CLONEABLE(GC_End)
    static constexpr const char* kObjectName = "GC_End";

    void Start() override;
    bool IsOutcomeKnown() const override { return true; }

    void SaveGameLog();
    void SetResultSceneParameter();
    void SetResultSceneParameterVS();

    // The cards my seat put on the piles minus those of the other seat.
    int GetCardMargin() const;
    // "win", "draw" or "lose" from my seat's side.
    std::string GetResultWord() const;

private:
    void FillResultData();
};
