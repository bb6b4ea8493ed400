#pragma once

#include <cstddef>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "platform/sdl/SdlWindowFrameSignature.h"

namespace sdl {

// Where on screen a frame differs from the one shown, as a few rectangles of
// window pixels (top-left origin) that, drawn again whole, give the new frame.
// Objects are followed by identity, so one that comes, goes, moves or changes
// its look adds where it was and where it is, and the others are left alone.
struct ChangedRegions {
    // More separate parts than this redraw everything.
    static constexpr std::size_t kMaxRegions = 16;
    // Parts covering more than this share of the screen redraw everything.
    static constexpr double kMaxShare = 0.5;
    // Two parts are drawn as one when the rectangle around both is at most
    // this many pixels larger than the two are apart (a pass over the world
    // and a clear cost about as much).
    static constexpr long kMergeSlack = 64 * 64;

    // Fills `regions` with the parts where `now` differs from `shown`, with
    // `alsoRedraw` (parts to draw again though nothing there changed) among
    // them. False when the whole frame had better be drawn: the screen's size
    // changed, nothing changed, or the parts are too many or too large.
    static bool Find(const FramePrints& shown, const FramePrints& now,
                     const std::vector<SDL_Rect>& alsoRedraw, std::vector<SDL_Rect>& regions);
};

}  // namespace sdl
