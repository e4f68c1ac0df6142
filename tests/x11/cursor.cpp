#include "x11/cursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <optional>
#include <stdexcept>

namespace x11_harness {

namespace {

// Whether the pointer's image is fully transparent; nullopt while the server has none to report.
std::optional<bool> PointerImageBlank(XConnection& connection) {
  int event_base, error_base;
  if (!XFixesQueryExtension(connection.display(), &event_base, &error_base))
    throw std::runtime_error("the X server has no XFixes extension");
  XFixesCursorImage* cursor = XFixesGetCursorImage(connection.display());
  if (cursor == nullptr) return std::nullopt;
  bool blank = true;
  // Each pixel is ARGB in the low 32 bits of an unsigned long.
  for (int i = 0; i < cursor->width * cursor->height && blank; ++i) blank = (cursor->pixels[i] >> 24 & 0xff) == 0;
  XFree(cursor);
  return blank;
}

}  // namespace

bool IsPointerBlank(XConnection& connection) { return PointerImageBlank(connection) == true; }

bool IsPointerShown(XConnection& connection) { return PointerImageBlank(connection) == false; }

Point PointerPosition(XConnection& connection) {
  Window root, child;
  int x, y, window_x, window_y;
  unsigned int buttons;
  XQueryPointer(connection.display(), DefaultRootWindow(connection.display()), &root, &child, &x, &y, &window_x,
                &window_y, &buttons);
  return {x, y};
}

}  // namespace x11_harness
