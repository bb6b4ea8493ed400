#include "services/InAppReview.h"

#include <memory>

#include "cards/Defines.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "services/AnalyticsUtility.h"
#include "services/ReviewDialog.h"

std::string InAppReview::StoreURL() {
    return s_storeURL.empty() ? Defines::General::GetStoreRedirectURL() : s_storeURL;
}

engine::Routine InAppReview::Request(std::function<void()> onSuccess) {
    AnalyticsUtility::CustomEvent("InAppReview");
    co_await RequestWithDialog(std::move(onSuccess));
}

engine::Routine InAppReview::RequestWithDialog(std::function<void()> onSuccess) {
    // Requesting the flow: without a store to send the player to there is none.
    const std::string url = StoreURL();
    if (url.empty()) {
        engine::Log::Warning("InAppReview: no store address, no review asked for");
        co_return;
    }

    // Launching it: ask, and wait for the answer. The dialog goes away by
    // itself if this routine is stopped while it waits.
    auto session = std::make_shared<ReviewDialog::Session>();
    ReviewDialog::Build(session);
    // A named predicate: g++ 12 destroys a closure built inside co_await twice.
    auto isAnswered = [session] { return session->answer != ReviewDialog::E_ANSWER::NONE; };
    co_await engine::WaitUntil(isAnswered);
    if (session->answer == ReviewDialog::E_ANSWER::YES) {
        engine::World::Current().platform().OpenURL(url);
        if (onSuccess) onSuccess();
    }
}
