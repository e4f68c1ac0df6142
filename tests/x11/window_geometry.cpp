/*
 * Asks the X server about windows' places, visuals and family tree, afresh on each call, with
 * nothing cached. A failed request becomes nullopt, false or an empty list, which relies on
 * XConnection's error handler letting the process go on. Climbing the tree takes one request per
 * level, so windows may move between steps.
 */
#include "x11/window_geometry.h"

#include <X11/Xlib.h>

namespace x11_harness {

std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry) {
  return out << geometry.width << "x" << geometry.height << " at (" << geometry.x << "," << geometry.y << "), border "
             << geometry.border_width;
}

std::optional<WindowGeometry> GeometryOf(XConnection& connection, XWindow window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection.display(), window, &attributes) == 0) return std::nullopt;
  int x = 0, y = 0;
  Window child;
  // The attributes' own x and y are relative to the parent, so the window's inner corner is
  // translated instead: at (5,20) in a borderless frame at (100,50), it gives (105,70).
  if (!XTranslateCoordinates(connection.display(), window, connection.root(), 0, 0, &x, &y, &child))
    return std::nullopt;
  return WindowGeometry{x, y, attributes.width, attributes.height, attributes.border_width};
}

bool Viewable(XConnection& connection, XWindow window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(connection.display(), window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::vector<XWindow> ChildrenOf(XConnection& connection, XWindow window) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(connection.display(), window, &root, &parent, &children, &count) == 0) return {};
  std::vector<XWindow> inside(children, children + count);
  // Xlib allocates the list and the caller frees it, after the copy; it is null when there are no
  // children.
  if (children != nullptr) XFree(children);
  return inside;
}

std::optional<XWindow> ParentOf(XConnection& connection, XWindow window) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(connection.display(), window, &root, &parent, &children, &count) == 0) return std::nullopt;
  if (children != nullptr) XFree(children);
  return parent;
}

// The climb starts at the parent, so a window is not inside itself; a lookup that fails on the way
// gives false.
bool IsInside(XConnection& connection, XWindow window, XWindow ancestor) {
  // The root's parent is None.
  for (auto parent = ParentOf(connection, window); parent && *parent != None; parent = ParentOf(connection, *parent))
    if (*parent == ancestor) return true;
  return false;
}

std::optional<unsigned long> VisualOf(XConnection& connection, XWindow window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(connection.display(), window, &attributes) == 0) return std::nullopt;
  return XVisualIDFromVisual(attributes.visual);
}

std::optional<XWindow> TopLevelOf(XConnection& connection, XWindow window) {
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(connection.display(), window, &root, &parent, &children, &count) == 0) return std::nullopt;
    if (children != nullptr) XFree(children);
    // With a client in a frame on the root, the first pass moves up to the frame and the second
    // returns it. The root itself has parent None, so the next query fails and gives nullopt.
    if (parent == root) return window;
    window = parent;
  }
}

}  // namespace x11_harness
