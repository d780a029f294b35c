#include "ui/system/heap.h"

#include <malloc.h>

namespace ui {

void keepHeapCompact() {
#if defined(__GLIBC__)
    // Fixed, not raised after the first large free as glibc otherwise does: a 4 MB block
    // freed during the first paint would leave every later block below 4 MB in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace ui
