#pragma once

#include "engine/Event.h"

// A banner advertisement of a provider. Destroying it removes it from the
// screen and cancels a load in progress. Events are raised on the main thread.
class BannerAd {
public:
    virtual ~BannerAd() = default;

    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsVisible() const = 0;

    engine::Event<> onLoaded;
    engine::Event<> onFailedToLoad;
    engine::Event<> onFullScreenContentOpened;
    engine::Event<> onFullScreenContentClosed;
    engine::Event<> onPaid;
    engine::Event<> onImpressionRecorded;
    engine::Event<> onClicked;
};
