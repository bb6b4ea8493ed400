/*
 * Swaps the process's environ for an edited copy on construction and puts the saved pointer back
 * on destruction, telling os::SetChildEnvironment about the saved one in between.
 */
#include "platform/sdl/VideoStartEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/ChildEnvironment.h"

namespace sdl {

namespace {

// Every environment made here, kept to the end of the process: a thread SDL
// started and never joins may still walk one after it was swapped back.
struct Kept {
    std::vector<std::string> entries;
    std::vector<char*> pointers;
};

// A deque, because adding at its end leaves earlier elements in place, and their pointers may
// still be in use.
std::deque<Kept>& KeptEnvironments() {
    static std::deque<Kept> kept;
    return kept;
}

std::mutex& KeptMutex() {
    static std::mutex mutex;
    return mutex;
}

// The character after the name is read only once the whole name has matched, so the read stays
// inside the entry.
bool IsEntryOf(const char* entry, std::string_view name) {
    return std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=';
}

}  // namespace

VideoStartEnvironment::VideoStartEnvironment() : m_saved(environ) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool noBus = !bus || !*bus;
    std::lock_guard<std::mutex> lock(KeptMutex());
    Kept& made = KeptEnvironments().emplace_back();
    for (char** entry = environ; entry && *entry; ++entry) {
        // The old entries are left out so that the ones added below are not duplicates.
        if (IsEntryOf(*entry, "XCOMPOSEFILE") || (noBus && IsEntryOf(*entry, "DBUS_SESSION_BUS_ADDRESS")))
            continue;
        made.entries.emplace_back(*entry);
    }
    made.entries.push_back(std::string("XCOMPOSEFILE=") + kComposeFile);
    if (noBus) made.entries.push_back(std::string("DBUS_SESSION_BUS_ADDRESS=") + kNoSessionBus);
    // Pointers are taken only when the list is complete, as growing the vector could move the
    // strings.
    for (std::string& entry : made.entries)
        made.pointers.push_back(entry.data());
    made.pointers.push_back(nullptr);
    os::SetChildEnvironment(m_saved);
    environ = made.pointers.data();
    m_swapped = true;
}

VideoStartEnvironment::~VideoStartEnvironment() {
    if (!m_swapped) return;
    environ = m_saved;
    os::SetChildEnvironment(nullptr);
}

}  // namespace sdl
