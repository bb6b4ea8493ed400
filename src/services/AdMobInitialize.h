#pragma once

// One-time start of the advertising provider for the whole process.
class AdMobInitialize {
public:
    static inline bool initialized = false;

    // The first call starts the provider (its events come on the main thread);
    // later calls do nothing.
    static void Initialize();
};
