#include "platform/memory/MemoryReclaim.h"

#include <QPixmapCache>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int requestCount = 0;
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
