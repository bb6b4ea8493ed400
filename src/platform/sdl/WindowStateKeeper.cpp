#include "platform/sdl/WindowStateKeeper.h"

namespace sdl {

void WindowStateKeeper::Frame(const WindowState& state) {
    if (m_saved && *m_saved == state) {
        m_pending.reset();
        return;
    }
    if (!m_pending || !(*m_pending == state)) {
        m_pending = state;
        m_heldFrames = 0;
        return;
    }
    if (++m_heldFrames >= kSettleFrames) Write(state);
}

void WindowStateKeeper::Close(const WindowState& state) {
    if (!m_saved || !(*m_saved == state)) Write(state);
}

void WindowStateKeeper::Write(const WindowState& state) {
    ++m_writes;
    // A failed write is logged by the file and tried again at the next change.
    if (m_file.Save(state)) m_saved = state;
    m_pending.reset();
}

}  // namespace sdl
