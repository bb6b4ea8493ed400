#include "app/SceneRegistry.h"

#include "match/MainScene.h"
#include "screens/ScreenScenes.h"

void RegisterAllScenes() {
    // Each subsystem registers its scenes here, one call each.
    RegisterScreenScenes();
    RegisterMainScene();
}
