/*
 * Takes malloc's place program-wide, bumping one shared counter, then calls glibc's __libc_malloc,
 * since calling malloc here would recurse.
 */
#include "support/AllocationCount.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
