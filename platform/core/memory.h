#pragma once
#include <cstddef>

// What the C allocator holds, and giving back what it holds but nothing uses.
namespace pf::memory {

struct HeapUse {
    size_t inUse = 0;  // bytes handed out and not freed
    size_t held = 0;   // bytes freed but still kept by the allocator
};
// Zero on allocators that cannot tell.
HeapUse heapUse();

// Returns the allocator's freed pages to the system (after a scene change a few dozen MiB
// of pictures are freed at once, and glibc would keep most of them). No effect elsewhere.
void giveBackFreed();

}  // namespace pf::memory
