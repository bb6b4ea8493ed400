#include "services/AdMobInitialize.h"

#include "services/AdProvider.h"

void AdMobInitialize::Initialize() {
    if (initialized) return;
    // Providers raise their events on the engine's main thread by contract,
    // so there is nothing to ask for here beyond starting them.
    AdProvider::Current().Initialize([] {});
    initialized = true;
}
