#pragma once
// Memory for the objects a battle makes and frees by the thousand (shots,
// beams, their explosions and shield flashes, the smoke of damaged ships):
// each class keeps the blocks of its freed objects and hands them to its
// next ones, so a volley once warm asks the general heap for nothing. Only
// the memory is reused: every object is built and torn down as ever, and
// nothing of it (its ID, its place in the list) depends on where it lies.
//
// A class takes part by declaring
//     static void* operator new(std::size_t size) { return TShot_Pool<TClass>::Take(size); }
//     static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TClass>::Give(p, size); }
// A class derived from it and bigger goes to the general heap as before.
//
// The blocks kept belong to the thread that freed them and go back to the
// heap when it ends. In a build with the address checker a kept block is
// marked unusable until handed out again, so a freed shot still read is
// caught as before.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VANTOREX_POOL_HIDE(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VANTOREX_POOL_SHOW(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VANTOREX_POOL_HIDE(p, n) ((void)(p), (void)(n))
#define VANTOREX_POOL_SHOW(p, n) ((void)(p), (void)(n))
#endif

namespace vantorex {

template <class T>
class TShot_Pool {
public:
    // At most this many freed blocks are kept: a battle's peak of one kind
    // of shot, with room; the rest go back to the heap.
    static constexpr std::size_t kMost_Kept = 16384;

    static void* Take(std::size_t size) {
        TKept* kept = Kept();
        if (size != sizeof(T) || !kept || !kept->first) return ::operator new(size);
        TBlock* block = kept->first;
        VANTOREX_POOL_SHOW(block, sizeof(T));
        kept->first = block->next;
        --kept->count;
        return block;
    }

    static void Give(void* p, std::size_t size) noexcept {
        if (!p) return;
        TKept* kept = Kept();
        if (size != sizeof(T) || !kept || kept->count >= kMost_Kept) {
            // The unsized release: not every compiler declares the sized one
            // unless asked to.
            ::operator delete(p);
            return;
        }
        TBlock* block = ::new (p) TBlock{kept->first};
        kept->first = block;
        ++kept->count;
        VANTOREX_POOL_HIDE(block, sizeof(T));
    }

    // The blocks this thread keeps for the class.
    static std::size_t Kept_Count() {
        const TKept* kept = Kept();
        return kept ? kept->count : 0;
    }

private:
    struct TBlock {
        TBlock* next;
    };
    static_assert(sizeof(T) >= sizeof(TBlock) && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    struct TKept {
        TBlock* first = nullptr;
        std::size_t count = 0;
        bool* gone;
        explicit TKept(bool* gone_flag) : gone(gone_flag) {}
        TKept(const TKept&) = delete;
        TKept& operator=(const TKept&) = delete;
        ~TKept() {
            while (first) {
                TBlock* block = first;
                VANTOREX_POOL_SHOW(block, sizeof(T));
                first = block->next;
                ::operator delete(static_cast<void*>(block));
            }
            count = 0;
            *gone = true;
        }
    };
    // nullptr once the thread's blocks are given back (an object freed
    // while the thread ends goes straight to the heap); the flag needs no
    // tearing down, so it can still be read then.
    static TKept* Kept() {
        thread_local bool gone = false;
        thread_local TKept kept(&gone);
        return gone ? nullptr : &kept;
    }
};

}  // namespace vantorex
