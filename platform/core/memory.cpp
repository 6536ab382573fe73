/*
 * Asks glibc for its heap figures and to release free memory, compiling to harmless stubs
 * elsewhere.
 */
#include "platform/core/memory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pf::memory {

HeapUse heapUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    struct mallinfo2 mi = mallinfo2();
    // Blocks mapped individually are counted in hblkhd, not uordblks, so both are added.
    return {mi.uordblks + mi.hblkhd, mi.fordblks};
#else
    return {};
#endif
}

void giveBackFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace pf::memory
