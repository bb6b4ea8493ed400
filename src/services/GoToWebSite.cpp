/*
 * Opens a web address some frames after a click and records it as an event. Clicks during the
 * countdown are ignored.
 */
#include "services/GoToWebSite.h"

#include "engine/Platform.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/AnalyticsUtility.h"

void GoToWebSite::OnClick() {
    if (AddressInUse().empty() || countDown != INVALID_RESERVE) return;
    countDown = reserveCount;
    m_clickFrame = engine::Time::frameCount();
}

void GoToWebSite::Update() {
    // The click's own frame is not counted: with reserveCount 2, a click in frame 10 opens the
    // page in frame 13.
    if (countDown < 0 || engine::Time::frameCount() == m_clickFrame) return;
    if (countDown > 0) {
        --countDown;
        return;
    }
    countDown = INVALID_RESERVE;
    const std::string url = AddressInUse();
    engine::World::Current().platform().OpenURL(url);
    AnalyticsUtility::CustomEvent("GoToWebSite", "URL", url);
}
