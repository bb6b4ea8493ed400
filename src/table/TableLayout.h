#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"

class UI_CenterDecks;
class UI_Dealing;
class UI_Hand;
class UI_MyInfo;
class UI_OtherInfo;
class UI_ResetCards;

// Builders of the table's card widgets, each under the canvas, hidden.
namespace table_layout {

// Where the cards stand, relative to the centre of the safe area.
inline constexpr float kHandRowY = 500.0f;
inline constexpr float kSlotX[4] = {-366.0f, -122.0f, 122.0f, 366.0f};
inline constexpr float kPileX = 136.0f;
inline constexpr float kPanelHeight = 250.0f;
// The lighter area around the piles, outlined in gold.
inline constexpr engine::Vector2 kPlayAreaSize{1010.0f, 560.0f};

void BuildTableBackground(engine::GameObject& canvas);
UI_OtherInfo& BuildOtherInfo(engine::GameObject& canvas);
UI_MyInfo& BuildMyInfo(engine::GameObject& canvas);
UI_CenterDecks& BuildCenterDecks(engine::GameObject& canvas);
UI_Dealing& BuildDealing(engine::GameObject& canvas);
UI_ResetCards& BuildResetCards(engine::GameObject& canvas);
UI_Hand& BuildHand(engine::GameObject& canvas);

}  // namespace table_layout
