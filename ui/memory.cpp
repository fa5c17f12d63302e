// Heap blocks with a failure hook for tests.
#include "ui/memory.h"

#include <cstdlib>

namespace {
AllocationFailureHook failureHook = nullptr;
}

uint8_t* AllocateBlock(long bytes) {
  // The size test comes before the hook, so a hook sees only positive sizes, and the -1 of
  // RegionBytes ends here as nullptr.
  if (bytes <= 0) return nullptr;
  if (failureHook != nullptr && failureHook(bytes)) return nullptr;
  return static_cast<uint8_t*>(malloc(static_cast<size_t>(bytes)));
}

void FreeBlock(void* block) {
  free(block);
}

void SetAllocationFailureHook(AllocationFailureHook hook) {
  failureHook = hook;
}
