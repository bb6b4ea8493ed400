#pragma once

class UI_Fade;

// The resident fade overlay: a root "UI_Fade" on its own canvas above every
// other (sorting order FADE_SORTING_ORDER) with the full-screen child "Image",
// hidden. Made only when no fader is registered, so every scene that wants
// one may ask for it; the one made first lives for the rest of the run.
UI_Fade& EnsureFadeOverlay();

inline constexpr int FADE_SORTING_ORDER = 1000;
