/*
 * Reads a window's pixels back from the X server with XGetImage and repacks them as RGBA bytes,
 * opaque throughout.
 */
#include "WindowOnDisplay.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

engine::PixelImage WindowOnDisplay(SDL_Window* window) {
    engine::PixelImage shown;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set before
    // SDL_GetWindowWMInfo is called.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return shown;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image) return shown;
    shown.width = w;
    shown.height = h;
    shown.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            std::uint8_t* out = &shown.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x208040 becomes the bytes
            // 32, 128, 64.
            out[0] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
            out[1] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
            out[2] = static_cast<std::uint8_t>(pixel & image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return shown;
}
