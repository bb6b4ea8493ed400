/*
 * Keeps an owner's pointer in step with its overlay root. The link captures that pointer by
 * reference, so it must stay in place until the root is gone or DestroyRoot is called.
 */
#include "services/OverlayLink.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

engine::GameObject& OverlayLink::MakeRoot(engine::GameObject*& root, const char* name, int sortingOrder) {
    root = &engine::GameObject::Create(name);
    root->DontDestroyOnLoad();
    root->AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    root->AddComponent<OverlayLink>().onGone = [&root] { root = nullptr; };
    return *root;
}

void OverlayLink::DestroyRoot(engine::GameObject*& root) {
    if (!root) return;
    // Cleared first, so the link's destructor no longer writes to the owner's pointer.
    if (auto* link = root->GetComponent<OverlayLink>()) link->onGone = nullptr;
    engine::GameObject::Destroy(root);
    root = nullptr;
}
