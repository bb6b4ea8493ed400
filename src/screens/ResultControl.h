#pragma once

#include <string>

#include "engine/Routine.h"
#include "screens/ResultData.h"
#include "screens/SceneControl.h"

class AdMobBanner;
class UI_Result;

// The result screen after a one-player or versus match: an interstitial
// advertisement when one is ready, the coloured title, the detail text, a
// store review request when it is due, then the return tap, the share
// button and the play-again button.
class ResultControl : public SceneControl {
public:
    ENGINE_CLONEABLE(ResultControl)

    using ResultData = ::ResultData;

    UI_Result* m_UI_Result = nullptr;
    AdMobBanner* m_AdMobBanner = nullptr;
    bool m_bSharing = false;  // a share is in progress

    // What the screen says when no match has filled the result.
    static constexpr const char* NO_RESULT_TEXT = "対戦の結果はありません。";

    void Start() override;

    // The return tap on the panel.
    void Click();
    // 「もう一度」: a new match of the same mode, difficulty and level.
    void ClickAgain();
    void ClickShareButton();

    // The title of the finished match (rich text).
    std::string GetTitle() const;
    std::string GetDetail() const;
    bool IsReviewRequest() const;
    // The text that a share sends.
    std::string GetShareText() const;

private:
    engine::Routine Setup();
    engine::Routine ShowInterstitial();
    engine::Routine Share();
};
