// Makes a surface, opens a font and parses a font pattern through SDL, SDL_ttf
// and fontconfig, then frees them all or forgets one, as the first argument
// says ("none", "surface", "font" or "pattern"); the second names the font
// file. Prints "made" once all three exist.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

namespace {

// Made and forgotten out of main's frame, so that no pointer to them is
// left where the leak check looks.
[[gnu::noinline]] bool MakeAndFree(const char* forget, const char* fontFile) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    TTF_Font* font = TTF_OpenFont(fontFile, 20);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!surface || !font || !pattern) return false;
    std::puts("made");
    std::fflush(stdout);  // a leak report ends the program without flushing
    if (std::strcmp(forget, "surface") != 0) SDL_FreeSurface(surface);
    if (std::strcmp(forget, "font") != 0) TTF_CloseFont(font);
    if (std::strcmp(forget, "pattern") != 0) FcPatternDestroy(pattern);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || TTF_Init() != 0) return 2;
    const bool made = MakeAndFree(argv[1], argv[2]);
    TTF_Quit();
    SDL_Quit();
    return made ? 0 : 2;
}
