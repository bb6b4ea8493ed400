/*
 * Ties each scene name to the function that builds it, so a name passed to Scenes::Load, such as
 * "Menu", has to match one given here.
 */
#include "screens/ScreenScenes.h"

#include "engine/Scenes.h"

void RegisterScreenScenes() {
    engine::Scenes::Register(kStartupSceneName, BuildInitializeScene);
    engine::Scenes::Register("Title", BuildTitleScene);
    engine::Scenes::Register("Menu", BuildMenuScene);
    engine::Scenes::Register("Config", BuildConfigScene);
    engine::Scenes::Register("Explain", BuildExplainScene);
    engine::Scenes::Register("Log", BuildLogScene);
    engine::Scenes::Register("Result", BuildResultScene);
}
