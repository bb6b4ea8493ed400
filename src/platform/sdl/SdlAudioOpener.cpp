/*
 * A worker thread loads the mixer library straight away, then sleeps until it is allowed to open
 * the output or told to give up. The result crosses back through m_device and m_failure, which
 * Take reads after joining the thread, so the log line is written by the caller. The mutex guards
 * the two flags and the result.
 */
#include "platform/sdl/SdlAudioOpener.h"

#include <system_error>

#include <SDL.h>

#include "engine/Log.h"
#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace sdl {

SdlAudioOpener::SdlAudioOpener(std::filesystem::path assetRoot, bool driverMessages)
    : m_assetRoot(std::move(assetRoot)), m_driverMessages(driverMessages) {
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: Take opens the output itself.
    }
}

SdlAudioOpener::~SdlAudioOpener() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_mayOpenChanged.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void SdlAudioOpener::Run() {
    // SDL keeps its error text per thread; a thread SDL did not start frees
    // it itself.
    struct ThreadData {
        ~ThreadData() { SDL_TLSCleanup(); }
    } threadData;
    // Loading is what takes long, and touches nothing of SDL's.
    std::string failure;
    const bool loaded = MixerLibrary::Load(&failure) != nullptr;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before sleeping, so an OpenOutput that came while the library
        // was still loading is not lost. Cancelling wins if both flags are set.
        m_mayOpenChanged.wait(lock, [this] { return m_mayOpen || m_cancelled; });
        if (m_cancelled) return;
    }
    std::unique_ptr<SdlAudioDevice> device;
    // The lock is not held while the device opens. If loading failed, its reason stays in failure
    // and is passed on below.
    if (loaded) device = SdlAudioDevice::TryOpen(m_assetRoot, m_driverMessages, &failure);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_device = std::move(device);
    m_failure = std::move(failure);
}

void SdlAudioOpener::OpenOutput() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mayOpen = true;
    }
    m_mayOpenChanged.notify_one();
}

std::unique_ptr<SdlAudioDevice> SdlAudioOpener::Take() {
    if (!m_thread.joinable()) {
        // After a first Take the thread is no longer joinable either; m_taken tells that case from
        // a thread that never started.
        if (m_taken) return nullptr;
        m_taken = true;
        return SdlAudioDevice::Open(m_assetRoot, m_driverMessages);
    }
    OpenOutput();
    m_thread.join();
    m_taken = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_device && !m_failure.empty()) {
        engine::Log::Warning("No sound: " + m_failure + "; the game runs silent");
        m_failure.clear();
    }
    return std::move(m_device);
}

}  // namespace sdl
