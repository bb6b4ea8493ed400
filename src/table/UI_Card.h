#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Button;
}  // namespace engine

// One playing card on the table: shows its face or its back by sprite name,
// turns over and flashes, and carries the alpha and tint that the match uses
// to hide and mark cards. Its object also carries an Image (the picture) and
// a Button (the tap).
class UI_Card : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Card)

    enum E_STATE : int { FRONT, BACK, TURNING, FLASH, NUM };

    // Spacing of the turns of cards turned one after another (callers' use).
    static constexpr float CONTINUOUS_TURN_INTERVAL = 0.05f;
    // Length of each half of a turn and of each blink of a flash, seconds.
    static constexpr double TURN_HALF_TIME = 0.2;
    static constexpr double FLASH_BLINK_TIME = 0.2;
    static constexpr int FLASH_BLINKS = 2;

    E_STATE m_eState = NUM;
    std::string m_strFrontSpriteName;
    std::string m_strBackSpriteName = "z01";
    // Kept unclamped; the picture gets it clamped to 0..1.
    float m_fAlpha = 1.0f;

    void SetSpriteNameByFrontCardID(int nFrontCardID);
    void SetSpriteName(std::string front, std::string back);
    // "s01".."s13", "h01".., "d01".., "c01".."c13" for the IDs 0..51.
    static std::string GetCardSpriteName(int nCardID);

    void SetAlpha(float fAlpha);
    void SetColor(engine::Color color, bool bChangeAlpha);
    void ButtonActive(bool bActive);

    bool IsFront() const { return m_eState == FRONT; }
    bool IsBack() const { return m_eState == BACK; }
    bool IsFlash() const { return m_eState == FLASH; }

    // The only way to change the state. Refused (logged) while a turn or a
    // flash runs.
    void SetState(E_STATE eState);

    // The member name of a state, or its number when it has none.
    static std::string StateName(E_STATE eState);

    // A card hidden while it turns or flashes ends the animation at once in
    // its result state instead of staying locked in it.
    void OnDisable() override;

private:
    engine::Image* image() const;
    void ShowPicture(const std::string& spriteName);
    engine::Routine TurnAnimation();
    engine::Routine FlashAnimation();
    void FinishAnimation();

    // The state the running animation started from, and the alpha a flash restores.
    E_STATE m_eAnimationFrom = NUM;
    float m_fFlashSavedAlpha = 1.0f;
};
