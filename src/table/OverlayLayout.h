#pragma once

#include "engine/GameObject.h"

class UI_Ready;
class UI_SelectNextLead;
class UI_SelectSide;
class UI_TutorialMessage;
class UI_Winner;

// Builders of the banners and prompts over the table, each under the canvas, hidden.
namespace table_layout {

UI_SelectNextLead& BuildSelectNextLead(engine::GameObject& canvas);
UI_Ready& BuildReady(engine::GameObject& canvas);
UI_SelectSide& BuildSelectSide(engine::GameObject& canvas);
UI_Winner& BuildWinner(engine::GameObject& canvas);
UI_TutorialMessage& BuildTutorialMessage(engine::GameObject& canvas);

}  // namespace table_layout
