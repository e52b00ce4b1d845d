#include "platform/memory/MemoryReclaim.h"

#include <QPixmapCache>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int requestCount = 0;
#ifdef __GLIBC__
// glibc raises its mapping threshold to the size of each large block freed, up to 32 MB, so after
// the first plate every picture came from the heaps of the decoding threads and stayed there, held
// by whatever small block sat above it: a picture's worth of growth every few plates. A fixed
// threshold turns that adjustment off.
constexpr int largeBlockBytes = 1024 * 1024;
#endif
} // namespace

void MemoryReclaim::mapLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
#endif
}

void MemoryReclaim::request() {
    ++requestCount;
    QPixmapCache::clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

int MemoryReclaim::requests() {
    return requestCount;
}
void MemoryReclaim::resetCount() {
    requestCount = 0;
}
