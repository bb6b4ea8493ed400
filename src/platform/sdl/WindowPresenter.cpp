/*
 * Chooses how a window's finished frames reach the screen, and changes that way at most once while
 * the window lives. ForWindow tries shared memory only for a software renderer and otherwise
 * returns SDL's own present. The combined presenter holds both ways: while m_shm is set, calls go
 * to it, and its first failure drops it for good, after which every call goes to m_sdl.
 */
#include "platform/sdl/WindowPresenter.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "platform/sdl/SdlWindowPresenter.h"
#include "platform/sdl/X11ShmPresenter.h"

namespace sdl {

namespace {

// Shared memory while the display's connection works; SDL's present once it
// fails (the next frame is then sent whole, since what was sent last may
// not have arrived).
class SharedMemoryPresenter : public WindowPresenter {
public:
    SharedMemoryPresenter(std::unique_ptr<X11ShmPresenter> shm, SDL_Window* window, SDL_Renderer* renderer)
        : m_shm(std::move(shm)), m_renderer(renderer), m_sdl(window, renderer) {}

    void Present(const SDL_Rect* parts, int count) override {
        if (!m_shm) return m_sdl.Present(parts, count);
        // The renderer queues its drawing; the queue has to be carried out before the surface's
        // pixels are copied, or the frame would lack the latest draws.
        SDL_RenderFlush(m_renderer);
        if (m_shm->Present(parts, count)) return;
        TurnToSdl();
    }
    void Finish() override {
        if (m_shm && !m_shm->Finish()) TurnToSdl();
    }
    int waits() const override { return m_shm ? m_shm->waits() : m_waits; }
    const char* how() const override {
        return m_shm ? "sent through shared memory without waiting for the display" : m_sdl.how();
    }

private:
    void TurnToSdl() {
        // Read before the reset, so that waits() keeps reporting the count reached so far instead
        // of starting again at zero.
        m_waits = m_shm->waits();
        m_shm.reset();
        m_sdl.Present(nullptr, 0);
    }

    std::unique_ptr<X11ShmPresenter> m_shm;
    int m_waits = 0;
    SDL_Renderer* m_renderer;
    SdlWindowPresenter m_sdl;
};

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::ForWindow(SDL_Window* window, SDL_Renderer* renderer,
                                                            bool software, bool verbose) {
    if (software) {
        std::string why;
        if (auto shm = X11ShmPresenter::Open(window, &why))
            return std::make_unique<SharedMemoryPresenter>(std::move(shm), window, renderer);
        if (verbose) engine::Log::Info("Frames presented by SDL: " + why);
    }
    return std::make_unique<SdlWindowPresenter>(window, renderer);
}

}  // namespace sdl
