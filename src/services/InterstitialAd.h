#pragma once

#include "engine/Event.h"

// A loaded full-screen advertisement of a provider; it can be shown once.
// Destroying it takes it off the screen. Events are raised on the main thread.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;

    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;

    engine::Event<> onOpened;
    engine::Event<> onClosed;
    engine::Event<> onFailedToShow;
    engine::Event<> onImpressionRecorded;
    engine::Event<> onPaid;
    engine::Event<> onClicked;
};
