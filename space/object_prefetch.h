#pragma once
// Walks over every object of a system read each object's first bytes, and
// the objects lie scattered over the heap: asking for an object's first
// lines a few places ahead of the walk lets the walk wait for memory less.
// The lines asked for cover a shot whole (its own fields lie past the first
// 256 bytes), the most numerous object of a battle.

#include <cstddef>

namespace vantorex {

inline constexpr std::size_t kPrefetch_Ahead = 6;

inline void Prefetch_Object(const void* object) {
#if defined(__GNUC__)
    if (!object) return;
    constexpr std::size_t kBytes = 384, kLine = 64;
    const char* bytes = static_cast<const char*>(object);
    for (std::size_t at = 0; at < kBytes; at += kLine) __builtin_prefetch(bytes + at);
#else
    (void)object;
#endif
}

}  // namespace vantorex
