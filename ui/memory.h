// Heap blocks for the short-lived buffers of pop-ups and messages. A block that cannot be had
// comes back as nullptr; the caller reports it (message -14) and skips what needed it.
#pragma once
#include <cstdint>

// A block of the given size, or nullptr when the size is not positive (an inverted region) or
// the memory is not there.
uint8_t* AllocateBlock(long bytes);
void FreeBlock(void* block);

// Tests make chosen allocations fail: the hook sees each size and answers true to fail it.
using AllocationFailureHook = bool (*)(long bytes);
void SetAllocationFailureHook(AllocationFailureHook hook);
