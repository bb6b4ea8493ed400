#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/PictureFile.h"

namespace sdl {

// A thread of its own that makes copies of pictures at the sizes they are
// drawn at (decoding the file when it is not given the picture), so that the
// frame thread only turns finished copies into textures. Copies asked for by
// a frame are made before any warming copies, in the order asked. Warming
// copies are every picture of a folder with a given size, made one after the
// other while nothing is asked. Destroying the worker drops what was not
// started and waits only for the copy being made.
class SpriteWorker {
public:
    struct Order {
        std::string name;
        std::filesystem::path file;
        int width = 0;
        int height = 0;
        SharedSurface decoded;  // the picture at its own size, when the asker has it
    };
    struct Made {
        std::string name;
        std::filesystem::path file;
        int width = 0;
        int height = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
        SharedSurface copy;     // null when the picture could not be read
        SharedSurface decoded;  // decoded here for an asked copy; null otherwise
        std::string error;
        bool warm = false;
    };
    // The pictures of `folder` (PNG files) that are `pictureWidth` x
    // `pictureHeight` large, to be copied at `width` x `height` except those
    // named in `skip`, at most `most` of them; only files that their names
    // stand for in the asset folder `root` (see SpriteFile).
    struct Warming {
        std::filesystem::path root;
        std::filesystem::path folder;
        int pictureWidth = 0;
        int pictureHeight = 0;
        int width = 0;
        int height = 0;
        std::vector<std::string> skip;
        std::size_t most = 0;
    };

    SpriteWorker();
    ~SpriteWorker();
    SpriteWorker(const SpriteWorker&) = delete;
    SpriteWorker& operator=(const SpriteWorker&) = delete;

    void Ask(Order order);
    // Replaces the warming not yet done.
    void Warm(Warming warming);
    void StopWarming();
    // The copies finished since the last call.
    std::vector<Made> TakeMade();
    // The asked copy of `name` at that size: waited for while the worker
    // makes it, made on the calling thread when the worker has not started
    // it; nothing when it was not asked (or was already taken).
    std::optional<Made> Await(const std::string& name, int width, int height);
    // Whether anything is still to be made (asked or warming).
    bool Busy() const;

private:
    struct Key {
        std::string name;
        int width = 0;
        int height = 0;
        bool operator==(const Key&) const = default;
    };
    void Run();
    // The next warming order, listing the folder first when it was not yet.
    std::optional<Order> NextWarmOrder(std::unique_lock<std::mutex>& lock);
    static Made Make(const Order& order, bool warm);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<Order> m_asked;
    std::optional<Warming> m_warming;  // still to be listed
    std::uint64_t m_warmings = 0;      // how many were given
    bool m_listing = false;
    std::deque<Order> m_warmOrders;
    std::optional<Key> m_making;
    std::vector<Made> m_made;
    bool m_stop = false;
    bool m_waiting = false;  // the worker waits for orders
    std::thread m_thread;
};

}  // namespace sdl
