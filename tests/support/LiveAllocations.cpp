// SPDX-License-Identifier: MIT
// LiveAllocations: the replaced operators keep a map of live blocks under a lock. The map and
// its nodes live in malloc'd memory (never through operator new, which would recurse), and the
// tracker is never destroyed, so deletes during static destruction still find it.
#include "support/LiveAllocations.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string.h>
#include <unordered_map>

namespace fwtest::allocations {
namespace {

template <class T> struct Mallocator {
    using value_type = T;
    Mallocator() = default;
    template <class U> Mallocator(const Mallocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (void* p = std::malloc(n * sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }
    template <class U> bool operator==(const Mallocator<U>&) const noexcept { return true; }
};

struct Tracker {
    std::mutex lock;
    std::unordered_map<void*, std::size_t, std::hash<void*>, std::equal_to<void*>,
                       Mallocator<std::pair<void* const, std::size_t>>>
        live;
    bool watching = false;
    char watched[256] = {};
    std::size_t watchedSize = 0;
    Found released;
};

Tracker& tracker() {
    alignas(Tracker) static unsigned char storage[sizeof(Tracker)];
    static Tracker* t = ::new (storage) Tracker();
    return *t;
}

bool holds(const void* block, std::size_t size, const char* bytes, std::size_t n) {
    return n > 0 && memmem(block, size, bytes, n) != nullptr;
}

void note(Found& f, std::size_t size) {
    if (f.count < f.sizes.size())
        f.sizes[f.count] = size;
    ++f.count;
}

void* record(void* p, std::size_t size) {
    if (!p)
        return nullptr;
    Tracker& t = tracker();
    std::lock_guard guard(t.lock);
    t.live.emplace(p, size);
    return p;
}

void release(void* p) noexcept {
    if (!p)
        return;
    Tracker& t = tracker();
    std::lock_guard guard(t.lock);
    auto it = t.live.find(p);
    if (it == t.live.end())
        return;
    if (t.watching && holds(p, it->second, t.watched, t.watchedSize))
        note(t.released, it->second);
    explicit_bzero(p, it->second);
    t.live.erase(it);
}

void* plain(std::size_t size) {
    return record(std::malloc(size ? size : 1), size);
}

void* aligned(std::size_t size, std::align_val_t align) {
    auto a = static_cast<std::size_t>(align);
    std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    return record(std::aligned_alloc(a, rounded), size);
}

void* orThrow(void* p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

void drop(void* p) noexcept {
    release(p);
    std::free(p);
}

} // namespace

Found liveHolding(std::string_view bytes) {
    Tracker& t = tracker();
    std::lock_guard guard(t.lock);
    Found f;
    for (const auto& [block, size] : t.live)
        if (holds(block, size, bytes.data(), bytes.size()))
            note(f, size);
    return f;
}

void watchReleases(std::string_view bytes) {
    Tracker& t = tracker();
    std::lock_guard guard(t.lock);
    t.watchedSize = std::min(bytes.size(), sizeof t.watched - 1);
    std::memcpy(t.watched, bytes.data(), t.watchedSize);
    t.released = {};
    t.watching = true;
}

Found stopWatching() {
    Tracker& t = tracker();
    std::lock_guard guard(t.lock);
    t.watching = false;
    explicit_bzero(t.watched, sizeof t.watched);
    t.watchedSize = 0;
    return t.released;
}

} // namespace fwtest::allocations

using fwtest::allocations::aligned;
using fwtest::allocations::drop;
using fwtest::allocations::orThrow;
using fwtest::allocations::plain;

// Every replaceable form, so that no allocation of the binary escapes the record.
void* operator new(std::size_t n) {
    return orThrow(plain(n));
}
void* operator new[](std::size_t n) {
    return orThrow(plain(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return plain(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return plain(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return orThrow(aligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return orThrow(aligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return aligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return aligned(n, a);
}

void operator delete(void* p) noexcept {
    drop(p);
}
void operator delete[](void* p) noexcept {
    drop(p);
}
void operator delete(void* p, std::size_t) noexcept {
    drop(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    drop(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    drop(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    drop(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    drop(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    drop(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    drop(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    drop(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    drop(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    drop(p);
}
