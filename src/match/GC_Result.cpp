/*
 * Runs the end of a match as one routine: it announces the winner, saves a picture of the table,
 * holds the banner, and moves on to the next controller. The winner must be set in GameInfo before
 * this controller starts, since both the banner and the sound are chosen from it. The tutorial
 * takes no picture and instead waits until its closing messages are dismissed.
 */
#include "match/GC_Result.h"

#include "cards/Defines.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "foundation/EX_string.h"
#include "foundation/SkippableWaitForSeconds.h"
#include "match/GameInfo.h"
#include "match/UIs.h"
#include "screens/VariableManager.h"
#include "services/ScreenShot.h"
#include "sound/SE2DManager.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

namespace {
constexpr engine::Color WIN_COLOR{0, 0, 1, 1};
constexpr engine::Color LOSE_COLOR{1, 0, 0, 1};

void PlaySE(SoundIDs::E_SE2D eID) {
    SE2DManager::instance()->Play(eID, 1.0f);
}
}  // namespace

void GC_Result::Start() {
    StartRoutine(Run());
}

std::string GC_Result::BannerText() const {
    const Player::E_PLAYER winner = m_GameInfo->GetWinner();
    if (winner == Player::E_PLAYER::NUM) return "引き分け";
    if (VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::VERSUS)
        return EX_string::Sized(GetPlayerName(winner) + "の" + EX_string::Colored("勝利", WIN_COLOR),
                                VERSUS_BANNER_SIZE);
    if (m_GameInfo->IsMyPlayer(winner)) return EX_string::Colored("勝利", WIN_COLOR);
    return EX_string::Colored("敗北", LOSE_COLOR);
}

void GC_Result::AnnounceWinner() {
    const Player::E_PLAYER winner = m_GameInfo->GetWinner();
    const bool versus = VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::VERSUS;
    // In versus mode either seat's victory gets the winning sound; otherwise the sound depends on
    // whether my seat won.
    if (winner != Player::E_PLAYER::NUM)
        PlaySE(versus || m_GameInfo->IsMyPlayer(winner) ? SoundIDs::E_SE2D::WIN : SoundIDs::E_SE2D::LOSE);
    UI_Winner& banner = *m_UIs->m_UI_Winner;
    banner.SetText(BannerText());
    banner.gameObject().SetActive(true);
}

engine::Routine GC_Result::Run() {
    const bool tutorial = VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::TUTORIAL;

    AnnounceWinner();

    if (!tutorial) {
        const std::string path = ScreenShot::GetTemporaryFilePath(Defines::FileName::GAME_END_SS);
        // An empty path skips the picture, and the match still goes on to its end.
        if (!path.empty()) {
            // The file of an earlier match goes first, so that a failed save does not leave the
            // old picture in its place.
            ScreenShot::DeleteFile(path);
            co_await ScreenShot::TakeAndSave(path, false, false);
        }
    }
    co_await engine::WaitForSeconds(AFTER_SCREENSHOT_WAIT);
    // Named first: a wait that owns a callback must not be built inside the co_await.
    SkippableWaitForSeconds pause(BANNER_WAIT, [] { return engine::Input::primaryPointerReleased(); });
    co_await pause;

    if (tutorial) {
        UI_TutorialMessage& message = *m_UIs->m_UI_TutorialMessage;
        message.AddText(m_GameInfo->IsMyPlayer(m_GameInfo->GetWinner()) ? "見事勝てましたね。"
                                                                        : "残念ながら負けてしまいましたね。");
        message.AddText("チュートリアルはこれで終了です。メニューのゲーム開始を選ぶとAIとの対戦ができます。");
        message.AddText("AIは最初は弱いですが、対戦するたびに学習して行動を変化させていきます。");
        message.Show();
        co_await engine::WaitUntil([&message] { return !message.IsActive(); });
    }
    // This comes last because GoNext deactivates this controller, after which its routine is not
    // resumed.
    GoNext();
}
