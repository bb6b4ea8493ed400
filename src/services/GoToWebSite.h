#pragma once

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/PointerHandler.h"

// A clickable object that opens a web address, a few frames after the click
// (clicks while one is pending are ignored). Put it on an object with an
// image to be hit, in place of a button.
class GoToWebSite : public engine::Behaviour, public engine::PointerHandler {
public:
    ENGINE_CLONEABLE(GoToWebSite)

    static constexpr int INVALID_RESERVE = -1;

    bool separatePlatform = false;
    std::string URL;
    std::string Android_URL;
    std::string iOS_URL;
    int reserveCount = 1;  // per-frame steps between the click and the opening
    int countDown = INVALID_RESERVE;

    // Android_URL when separatePlatform is set, else URL.
    const std::string& AddressInUse() const { return separatePlatform ? Android_URL : URL; }
    void OnClick();

    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    void OnPointerClick(engine::Vector2) override { OnClick(); }
    void Update() override;

private:
    std::uint64_t m_clickFrame = 0;  // the count starts in the step after the click's frame
};
