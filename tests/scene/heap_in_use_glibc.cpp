/*
 * Takes the in-use byte count from glibc's own allocator statistics.
 */
#include "heap_in_use.h"

#include <malloc.h>

std::size_t HeapInUse() { return mallinfo2().uordblks; }
