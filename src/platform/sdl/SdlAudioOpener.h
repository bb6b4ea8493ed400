#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sdl {

class SdlAudioDevice;

// Opens the sound output on a thread of its own while the window opens: the
// mixer library and the many libraries behind it load at once, and the output
// is asked for once OpenOutput says SDL's video system is up (SDL starts its
// subsystems one at a time; from then on the thread that opens the window
// sets no SDL hint and starts no subsystem until Take). Take hands the device
// to the calling thread, or logs there why there is none, as
// SdlAudioDevice::Open does.
class SdlAudioOpener {
public:
    SdlAudioOpener(std::filesystem::path assetRoot, bool driverMessages);
    // Waits for the thread; a device it opened and nobody took is closed.
    ~SdlAudioOpener();
    SdlAudioOpener(const SdlAudioOpener&) = delete;
    SdlAudioOpener& operator=(const SdlAudioOpener&) = delete;

    // The output may be opened from now on.
    void OpenOutput();
    // Waits for the output (asking for it if OpenOutput was not called); null
    // when there is none, with the reason logged as one warning.
    std::unique_ptr<SdlAudioDevice> Take();

private:
    void Run();

    std::filesystem::path m_assetRoot;
    bool m_driverMessages = false;
    std::mutex m_mutex;
    std::condition_variable m_mayOpenChanged;
    bool m_mayOpen = false;
    bool m_cancelled = false;
    bool m_taken = false;
    std::unique_ptr<SdlAudioDevice> m_device;
    std::string m_failure;
    std::thread m_thread;
};

}  // namespace sdl
