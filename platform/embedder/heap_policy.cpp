#include "platform/embedder/heap_policy.h"

#include <malloc.h>

namespace platform {

namespace {
// glibc's own starting threshold, which it then no longer raises.
constexpr int kLargeBlock = 128 * 1024;
}  // namespace

void HeapPolicy::install() { ::mallopt(M_MMAP_THRESHOLD, kLargeBlock); }

void HeapPolicy::giveFreedMemoryBack() { ::malloc_trim(0); }

}  // namespace platform
