#include "screens/ResultControl.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cards/ConstString.h"
#include "cards/Defines.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Scenes.h"
#include "foundation/SkippableWaitForSeconds.h"
#include "foundation/StringUtility.h"
#include "save/SaveDataManager.h"
#include "screens/UI_Result.h"
#include "screens/VariableManager.h"
#include "services/AdMobBanner.h"
#include "services/AdMobInterstitial.h"
#include "services/AnalyticsUtility.h"
#include "services/InAppReview.h"
#include "services/ScreenShot.h"
#include "services/ShareSheet.h"
#include "sound/SE2DManager.h"

namespace {
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

std::string Fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

bool TouchReleased() {
    return engine::Input::primaryPointerReleased();
}

// A review flow ran: never ask again.
void MarkReviewed() {
    if (SaveDataManager::IsNull()) return;
    if (SD_User* user = SaveDataManager::instance()->USER()) {
        user->REVIEW_REQUEST(false);
        user->Save(false);
    }
}
}  // namespace

void ResultControl::Start() {
    StartRoutine(Setup());
}

engine::Routine ResultControl::Setup() {
    if (m_UI_Result) {
        m_UI_Result->ValidButton(false);
        m_UI_Result->Clear();
    }

    co_await ShowInterstitial();

    if (m_AdMobBanner) m_AdMobBanner->Show();

    if (!VariableManager::instance()->resultData.HasMatch()) {
        // Opened with no match behind it: nothing to tell, share, review or
        // play again (a cleared record would read as a win at no difficulty),
        // only the way back to the menu.
        if (m_UI_Result) {
            m_UI_Result->SetDetail(NO_RESULT_TEXT);
            m_UI_Result->ReturnButton(true);
        }
        co_return;
    }

    if (m_UI_Result) m_UI_Result->SetTitle(GetTitle());
    co_await SkippableWaitForSeconds(0.75f, TouchReleased);
    if (m_UI_Result) m_UI_Result->SetDetail(GetDetail());

    if (IsReviewRequest()) {
        // Built outside the co_await expression (see ShowInterstitial).
        engine::Routine review = InAppReview::Request(MarkReviewed);
        co_await std::move(review);
    } else {
        co_await SkippableWaitForSeconds(0.5f, TouchReleased);
    }

    if (m_UI_Result) m_UI_Result->ValidButton(true);
}

engine::Routine ResultControl::ShowInterstitial() {
    // At most one full-screen advertisement per result screen; the manager
    // goes with it, so the next match loads a fresh one.
    if (AdMobInterstitial::IsNull()) co_return;
    // Shared with the callbacks, which may outlive this routine.
    auto showing = std::make_shared<bool>(false);
    // The wait's test reads the flag through a plain pointer: g++ 12 may
    // destroy the temporary of a co_await expression twice, which a captured
    // shared pointer would not survive.
    const bool* shown = showing.get();
    AdMobInterstitial* ad = AdMobInterstitial::instance();
    if (ad->IsLoaded()) {
        ad->OnOpening = [showing] { *showing = true; };
        ad->OnClosed = [showing] { *showing = false; };
        ad->Show();
        co_await engine::WaitForSeconds(0.1);
        co_await engine::WaitWhile([shown] { return *shown; });
    }
    AdMobInterstitial::Destroy();
}

void ResultControl::Click() {
    SE2DManager::instance()->Play(SoundIDs::E_SE2D::DECIDE, 1.0f);
    engine::Scenes::Load("Menu");
    VariableManager::instance()->resultData.Clear();
}

void ResultControl::ClickAgain() {
    // The mode, the difficulty and its level are still those of the match.
    SE2DManager::instance()->Play(SoundIDs::E_SE2D::DECIDE, 1.0f);
    engine::Scenes::Load("Main");
    VariableManager::instance()->resultData.Clear();
}

void ResultControl::ClickShareButton() {
    if (m_bSharing) return;
    m_bSharing = true;
    StartRoutine(Share());
}

std::string ResultControl::GetTitle() const {
    const VariableManager* vm = VariableManager::instance();
    const ResultData& result = vm->resultData;
    if (vm->m_eMode == VariableManager::E_GAME_MODE::VERSUS) {
        if (result.IsPlayerWin())
            return ConstString::Get(ConstString::E_STRING::VERSUS_USER_1) + "の" +
                   StringUtility::ModifyColor("勝利", kBlue);
        if (result.IsDraw()) return "引き分け";
        return ConstString::Get(ConstString::E_STRING::VERSUS_USER_2) + "の" +
               StringUtility::ModifyColor("勝利", kBlue);
    }
    if (result.IsPlayerWin()) return StringUtility::ModifyColor("勝利", kBlue);
    if (result.IsDraw()) return "引き分け";
    return StringUtility::ModifyColor("敗北", kRed);
}

std::string ResultControl::GetDetail() const {
    VariableManager* vm = VariableManager::instance();
    const ResultData& result = vm->resultData;
    std::string elapsed = Fixed2(result.m_fElapsedTime);
    std::string detail;
    if (vm->m_eMode == VariableManager::E_GAME_MODE::VERSUS) {
        detail = "対戦をして" + elapsed + "秒で終了しました。";
    } else {
        std::string outcome = result.IsPlayerWin() ? "勝利しました。"
                              : result.IsDraw()    ? "引き分けになりました。"
                                                   : "敗北しました。";
        detail = "難易度「" + Defines::Game::GetDifficultyName(vm->m_eDifficulty) + "」 Lv." +
                 std::to_string(vm->GetDifficultyLevel(vm->m_eDifficulty) + 1) + "にて\n" + elapsed + "秒で" +
                 outcome + "\n";
    }
    if (result.m_nCardMargin != 0)
        detail +=
            std::to_string(std::llabs(static_cast<long long>(result.m_nCardMargin))) + "枚の差がつきました。";
    return detail;
}

bool ResultControl::IsReviewRequest() const {
    SD_User* user = SaveDataManager::instance()->USER();
    SD_GameLog* log = SaveDataManager::instance()->GAME_LOG();
    const VariableManager* vm = VariableManager::instance();
    return user && log && user->REVIEW_REQUEST() && log->PLAY_COUNT() >= 5 &&
           vm->m_eMode == VariableManager::E_GAME_MODE::ONE_BATTLE && vm->resultData.IsPlayerWin();
}

std::string ResultControl::GetShareText() const {
    return "#" + Defines::General::APPLICATION_NAME() + "\n" + GetDetail() + "\n" + "\niOS/Android:";
}

engine::Routine ResultControl::Share() {
    co_await engine::WaitForSeconds(1.0);
    // The match's last picture may still be being written.
    co_await ScreenShot::WaitUntilSaved();
    std::string text = GetShareText();
    std::string image = ScreenShot::GetTemporaryFilePath(Defines::FileName::GAME_END_SS);
    std::string link = Defines::General::GetStoreRedirectURL();
    if (ScreenShot::IsExistFile(image))
        ShareSheet::Share(text, link, image);
    else
        ShareSheet::Share(text, link);
    m_bSharing = false;
    AnalyticsUtility::CustomEvent("ResultControl_Share");
}
