#include "platform/sdl/SpriteWorker.h"

#include <SDL2/SDL.h>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/sdl/Resample.h"

namespace sdl {
namespace {

// Waking the worker must not take the frame thread's processor from it:
// a batch thread gets its fair share but never preempts on waking.
void YieldToFrames() {
#if defined(__linux__)
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

}  // namespace

SpriteWorker::SpriteWorker() : m_thread([this] { Run(); }) {}

SpriteWorker::~SpriteWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_asked.clear();
        m_warming.reset();
        m_warmOrders.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void SpriteWorker::Ask(Order order) {
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        m_asked.push_back(std::move(order));
        waiting = m_waiting;
    }
    // A busy worker takes it when it is done: a frame asking for several
    // copies wakes it once.
    if (waiting) m_wake.notify_all();
}

void SpriteWorker::Warm(Warming warming) {
    {
        std::lock_guard lock(m_mutex);
        m_warming = std::move(warming);
        ++m_warmings;
        m_warmOrders.clear();
    }
    m_wake.notify_all();
}

void SpriteWorker::StopWarming() {
    std::lock_guard lock(m_mutex);
    m_warming.reset();
    ++m_warmings;
    m_warmOrders.clear();
}

std::vector<SpriteWorker::Made> SpriteWorker::TakeMade() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_made, {});
}

bool SpriteWorker::Busy() const {
    std::lock_guard lock(m_mutex);
    return m_making || m_listing || !m_asked.empty() || m_warming || !m_warmOrders.empty();
}

std::optional<SpriteWorker::Made> SpriteWorker::Await(const std::string& name, int width, int height) {
    const Key key{name, width, height};
    auto isKey = [&](const auto& o) { return o.name == name && o.width == width && o.height == height; };
    std::unique_lock lock(m_mutex);
    for (;;) {
        auto made =
            std::find_if(m_made.begin(), m_made.end(), [&](const Made& m) { return !m.warm && isKey(m); });
        if (made != m_made.end()) {
            Made result = std::move(*made);
            m_made.erase(made);
            return result;
        }
        if (m_making && *m_making == key) {
            m_finished.wait(lock);
            continue;
        }
        // Still queued: made here rather than waited for, since the worker
        // may have many copies to make before it and gives way to frames.
        auto queued = std::find_if(m_asked.begin(), m_asked.end(), isKey);
        if (queued == m_asked.end()) return std::nullopt;
        const Order order = std::move(*queued);
        m_asked.erase(queued);
        lock.unlock();
        return Make(order, false);
    }
}

SpriteWorker::Made SpriteWorker::Make(const Order& order, bool warm) {
    Made made;
    made.name = order.name;
    made.file = order.file;
    made.width = order.width;
    made.height = order.height;
    made.warm = warm;
    SharedSurface decoded = order.decoded;
    if (!decoded) {
        decoded = Share(DecodePicture(order.file, made.error));
        if (!decoded) return made;
        if (!warm) made.decoded = decoded;
    }
    made.pictureWidth = decoded->w;
    made.pictureHeight = decoded->h;
    made.copy = Share(Resample(decoded.get(), order.width, order.height));
    if (!made.copy && made.error.empty()) made.error = "no memory for a copy";
    return made;
}

std::optional<SpriteWorker::Order> SpriteWorker::NextWarmOrder(std::unique_lock<std::mutex>& lock) {
    if (m_warming) {
        const Warming warming = std::move(*m_warming);
        m_warming.reset();
        const std::uint64_t given = m_warmings;
        m_listing = true;
        lock.unlock();
        // The folder's pictures of that size, in name order.
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(warming.folder, ec))
            if (entry.path().extension() == ".png" && entry.is_regular_file(ec))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::deque<Order> orders;
        for (const auto& file : files) {
            if (orders.size() >= warming.most) break;
            const std::string name = file.stem().string();
            if (std::find(warming.skip.begin(), warming.skip.end(), name) != warming.skip.end()) continue;
            if (SpriteFile(warming.root, name) != file) continue;
            const auto size = PictureFileSize(file);
            if (!size || size->first != warming.pictureWidth || size->second != warming.pictureHeight)
                continue;
            orders.push_back({name, file, warming.width, warming.height, nullptr});
        }
        lock.lock();
        m_listing = false;
        if (given == m_warmings) m_warmOrders = std::move(orders);
    }
    if (m_warmOrders.empty()) return std::nullopt;
    Order order = std::move(m_warmOrders.front());
    m_warmOrders.pop_front();
    return order;
}

void SpriteWorker::Run() {
    YieldToFrames();
    // SDL keeps what it reports (the last error) per thread; a thread it did
    // not start has to give that back itself.
    struct ThreadEnd {
        ~ThreadEnd() { SDL_TLSCleanup(); }
    } end;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_waiting = true;
        m_wake.wait(lock, [&] { return m_stop || !m_asked.empty() || m_warming || !m_warmOrders.empty(); });
        m_waiting = false;
        if (m_stop) return;
        bool warm = false;
        std::optional<Order> order;
        if (!m_asked.empty()) {
            order = std::move(m_asked.front());
            m_asked.pop_front();
        } else {
            order = NextWarmOrder(lock);
            warm = true;
            if (m_stop) return;
            if (!order) continue;
            // A frame asked while the folder was listed: its copy comes first.
            if (!m_asked.empty()) {
                m_warmOrders.push_front(std::move(*order));
                continue;
            }
        }
        const std::uint64_t given = m_warmings;
        m_making = Key{order->name, order->width, order->height};
        lock.unlock();
        Made made = Make(*order, warm);
        lock.lock();
        m_making.reset();
        // Warming given up while this copy was made is not wanted.
        if (!warm || given == m_warmings) m_made.push_back(std::move(made));
        m_finished.notify_all();
    }
}

}  // namespace sdl
