/*
 * Runs one card's picture, colour and state. The setters store a front and a back picture name,
 * and SetState either shows one side at once or starts a turn or flash routine. While a routine
 * runs, the state is TURNING or FLASH and further changes are refused. FinishAnimation ends both
 * routines, whether they run to their end or the card is hidden midway, and brings the state back
 * to a resting one.
 */
#include "table/UI_Card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "cards/Trump.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "foundation/EnumName.h"
#include "table/SpritePooler.h"

namespace {

float Clamp01(double v) {
    return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

}  // namespace

// Stores the name without touching the image; the picture follows at the next SetState or when a
// turn brings up the front.
void UI_Card::SetSpriteNameByFrontCardID(int nFrontCardID) {
    m_strFrontSpriteName = GetCardSpriteName(nFrontCardID);
}

void UI_Card::SetSpriteName(std::string front, std::string back) {
    m_strFrontSpriteName = std::move(front);
    m_strBackSpriteName = std::move(back);
}

// Gives the names the sprite pool is filled with: the eight of clubs becomes "c08".
std::string UI_Card::GetCardSpriteName(int nCardID) {
    const int number = Trump::GetNumber(nCardID);
    const Trump::E_SUIT suit = Trump::GetSuit(nCardID);
    std::string prefix;
    switch (suit) {
        case Trump::E_SUIT::SPADE:
            prefix = "s";
            break;
        case Trump::E_SUIT::HEART:
            prefix = "h";
            break;
        case Trump::E_SUIT::DIAMOND:
            prefix = "d";
            break;
        case Trump::E_SUIT::CLUB:
            prefix = "c";
            break;
        default:
            // The name is still returned, but as digits without a suit letter, which matches no
            // picture in the pool.
            engine::Log::Error(Trump::NameOf(suit) + "は不正");
            break;
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits;
}

engine::Image* UI_Card::image() const {
    return gameObject().GetComponent<engine::Image>();
}

// A name the pool lacks comes back empty, so the old picture is cleared rather than kept.
void UI_Card::ShowPicture(const std::string& spriteName) {
    if (engine::Image* img = image()) img->sprite = SpritePooler::PictureName(spriteName);
}

// The member keeps the value as given, while the image gets it clamped to 0 to 1. An alpha set
// from outside during a flash does not last, since the flash writes its own every frame and ends
// on the saved one.
void UI_Card::SetAlpha(float fAlpha) {
    m_fAlpha = fAlpha;
    if (engine::Image* img = image()) img->color.a = std::clamp(fAlpha, 0.0f, 1.0f);
}

// Without bChangeAlpha the alpha in color is ignored and the card keeps its current one.
void UI_Card::SetColor(engine::Color color, bool bChangeAlpha) {
    engine::Image* img = image();
    if (bChangeAlpha) {
        m_fAlpha = color.a;
        if (img) img->color = color;
    } else if (img) {
        img->color = {color.r, color.g, color.b, m_fAlpha};
    }
}

void UI_Card::ButtonActive(bool bActive) {
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = bActive;
}

std::string UI_Card::StateName(E_STATE eState) {
    return EnumName(eState, {"FRONT", "BACK", "TURNING", "FLASH", "NUM"});
}

void UI_Card::SetState(E_STATE eState) {
    // This check only logs and carries on. NUM passes as the current state, but as a requested
    // state it ends in the default branch below.
    if (m_eState < FRONT || m_eState > NUM) engine::Log::Error(StateName(m_eState) + "は範囲外");
    // A second animation would overwrite the start state and alpha that the running one needs to
    // finish.
    if (m_eState == TURNING || m_eState == FLASH) {
        engine::Log::Error(StateName(m_eState) + "のときに変更不可");
        return;
    }
    switch (eState) {
        case FRONT:
            ShowPicture(m_strFrontSpriteName);
            m_eState = FRONT;
            break;
        case BACK:
            ShowPicture(m_strBackSpriteName);
            m_eState = BACK;
            break;
        case TURNING:
            StartRoutine("TurnAnimation", TurnAnimation());
            break;
        case FLASH:
            StartRoutine("FlashAnimation", FlashAnimation());
            break;
        default:
            engine::Log::Error(StateName(eState) + "は範囲外");
            break;
    }
}

// Turns the card in two halves, 0 to 90 degrees and back to 0, and swaps the picture while it is
// edge-on. Halfway through either half the angle is 45 degrees.
engine::Routine UI_Card::TurnAnimation() {
    // Kept in a member, not a local, because FinishAnimation also needs it after the routine has
    // been stopped.
    m_eAnimationFrom = m_eState;
    const bool wasFront = m_eState == FRONT;
    const bool wasBack = m_eState == BACK;
    m_eState = TURNING;
    auto& rect = rectTransform();
    double start = engine::Time::time();
    for (;;) {
        const double e = engine::Time::time() - start;
        if (e > TURN_HALF_TIME) break;
        rect.SetLocalRotationY(90.0f * Clamp01(e / TURN_HALF_TIME));
        co_await engine::NextFrame();
    }
    // Edge-on: the other side comes up.
    rect.SetLocalRotationY(90.0f);
    // The two flags were taken before the state became TURNING; testing m_eState here would match
    // neither side.
    if (wasFront) ShowPicture(m_strBackSpriteName);
    if (wasBack) ShowPicture(m_strFrontSpriteName);
    start = engine::Time::time();
    for (;;) {
        const double e = engine::Time::time() - start;
        if (e > TURN_HALF_TIME) break;
        rect.SetLocalRotationY(90.0f - 90.0f * Clamp01(e / TURN_HALF_TIME));
        co_await engine::NextFrame();
    }
    FinishAnimation();
}

// Alpha follows |cos(π·e / FLASH_BLINK_TIME)|: 1 at the start of a blink, 0 in its middle and 1
// again at its end. The peak is full opacity, whatever alpha the card had before.
engine::Routine UI_Card::FlashAnimation() {
    m_eAnimationFrom = m_eState;
    m_eState = FLASH;
    // SetAlpha overwrites m_fAlpha on every frame of the flash, so the original is saved first.
    m_fFlashSavedAlpha = m_fAlpha;
    int blinks = 0;
    double start = engine::Time::time();
    for (;;) {
        const double e = engine::Time::time() - start;
        if (e <= FLASH_BLINK_TIME) {
            SetAlpha(static_cast<float>(std::abs(std::cos(std::numbers::pi * e / FLASH_BLINK_TIME))));
            co_await engine::NextFrame();
            continue;
        }
        SetAlpha(m_fFlashSavedAlpha);
        if (++blinks >= FLASH_BLINKS) break;
        // There is no wait here: the next blink sets its first alpha in the same frame.
        start = engine::Time::time();
    }
    FinishAnimation();
}

void UI_Card::FinishAnimation() {
    if (m_eState == TURNING) {
        rectTransform().SetLocalRotationY(0.0f);
        if (m_eAnimationFrom == FRONT) {
            // Shown again even after a full turn, because a turn cut short in its first half has
            // not swapped the picture yet.
            ShowPicture(m_strBackSpriteName);
            m_eState = BACK;
        } else if (m_eAnimationFrom == BACK) {
            ShowPicture(m_strFrontSpriteName);
            m_eState = FRONT;
        } else {
            // A card that was never set turns without a side to show.
            m_eState = m_eAnimationFrom;
        }
    } else if (m_eState == FLASH) {
        SetAlpha(m_fFlashSavedAlpha);
        m_eState = m_eAnimationFrom;
    }
}

// A card hidden while turning from front to back ends as BACK, lying flat; one hidden during a
// flash gets its earlier state and alpha back.
void UI_Card::OnDisable() {
    // The engine stops the routines of a hidden object; finish the animation
    // so that the card accepts states again.
    if (m_eState == TURNING || m_eState == FLASH) FinishAnimation();
}
