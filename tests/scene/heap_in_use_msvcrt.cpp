#include "heap_in_use.h"

#include <malloc.h>

// Windows' C runtime keeps no running total, so the heap is walked block by block.
std::size_t HeapInUse() {
  _HEAPINFO block{};
  std::size_t in_use = 0;
  while (_heapwalk(&block) == _HEAPOK)
    if (block._useflag == _USEDENTRY) in_use += block._size;
  return in_use;
}
