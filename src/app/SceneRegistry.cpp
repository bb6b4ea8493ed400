#include "app/SceneRegistry.h"

#include "screens/ScreenScenes.h"

void RegisterAllScenes() {
    // Each subsystem registers its scenes here, one call each.
    RegisterScreenScenes();
}
