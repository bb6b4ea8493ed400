#pragma once

#include "engine/Renderer.h"

struct SDL_Window;

// What the display shows of an SDL window on X11 (read from the X server),
// RGBA, top row first; empty when it cannot be read.
engine::PixelImage WindowOnDisplay(SDL_Window* window);
