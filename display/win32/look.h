#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "base/look.h"

// Turns the layout's colours and fonts into what this desktop has.

// The desktop's two colours are its window-text and 3-D dark shadow colours, as long as they read
// clearly on the window.
COLORREF ToColorRef(const Colour& colour);

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// `font` in device pixels. Throws std::runtime_error when GDI cannot make it.
UniqueFont CreateItemFont(const Font& font);
