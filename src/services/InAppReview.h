#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"

// The request for a store review. On the desktop the game asks with its own
// yes/no dialog; "yes" opens the store's address in the browser and calls
// `onSuccess` (the player has been sent to review). "Later" only closes the
// dialog: the request stays for a later win. A flow that could not run (no
// store address, the dialog taken away unanswered) ends without it too.
class InAppReview {
public:
    // Sends "InAppReview", then runs the flow; the caller waits for its end.
    static engine::Routine Request(std::function<void()> onSuccess);

    // The address "yes" opens: the one set here, else the game's store
    // redirect address.
    static std::string StoreURL();
    static void SetStoreURL(std::string url) { s_storeURL = std::move(url); }

private:
    static engine::Routine RequestWithDialog(std::function<void()> onSuccess);

    static inline std::string s_storeURL;
};
