#pragma once

#include <cstddef>

// The bytes the C runtime's heap holds for the program now: what a leak makes grow.
std::size_t HeapInUse();
