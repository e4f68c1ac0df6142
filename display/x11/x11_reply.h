#pragma once

#include <cstdlib>
#include <memory>

// A reply from the X server, which xcb allocates with malloc.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;
