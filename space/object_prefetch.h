#pragma once
// Walks over every object of a system read each object's first bytes, and
// the objects lie scattered over the heap: asking for an object's lines a
// few places ahead of the walk lets the walk wait for memory less.
// The lines asked for are those the step of a battle's most numerous
// objects reads, its shots and explosions: what every object's step reads
// comes first and their own fields follow at once, so the first four lines
// from the object's start hold the whole of a shot however it lies.

#include <cstddef>

namespace vantorex {

inline constexpr std::size_t kPrefetch_Ahead = 6;

inline void Prefetch_Object(const void* object) {
#if defined(__GNUC__)
    if (!object) return;
    const char* bytes = static_cast<const char*>(object);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 128);
    __builtin_prefetch(bytes + 192);
#else
    (void)object;
#endif
}

// The first line alone: all the grid's rebuild reads of a solid object.
inline void Prefetch_Object_Head(const void* object) {
#if defined(__GNUC__)
    if (object) __builtin_prefetch(object);
#else
    (void)object;
#endif
}

}  // namespace vantorex
