#include "app/SceneRegistry.h"

void RegisterAllScenes() {
    // Each subsystem registers its scenes here, one call each.
}
