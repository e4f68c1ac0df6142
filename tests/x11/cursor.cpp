#include "x11/cursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdexcept>

namespace x11_harness {

bool IsPointerBlank(XConnection& connection) {
  int event_base, error_base;
  if (!XFixesQueryExtension(connection.display(), &event_base, &error_base))
    throw std::runtime_error("the X server has no XFixes extension");
  XFixesCursorImage* cursor = XFixesGetCursorImage(connection.display());
  if (cursor == nullptr) throw std::runtime_error("cannot read the pointer's image");
  bool blank = true;
  // Each pixel is ARGB in the low 32 bits of an unsigned long.
  for (int i = 0; i < cursor->width * cursor->height && blank; ++i) blank = (cursor->pixels[i] >> 24 & 0xff) == 0;
  XFree(cursor);
  return blank;
}

Point PointerPosition(XConnection& connection) {
  Window root, child;
  int x, y, window_x, window_y;
  unsigned int buttons;
  XQueryPointer(connection.display(), DefaultRootWindow(connection.display()), &root, &child, &x, &y, &window_x,
                &window_y, &buttons);
  return {x, y};
}

}  // namespace x11_harness
