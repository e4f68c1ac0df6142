#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "x11/x_connection.h"

namespace x11_harness {

// A window's place on the screen: its inside's top-left corner in root coordinates, its inside's
// size, and the width of the border X draws around it.
struct WindowGeometry {
  int x, y, width, height, border_width;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

std::ostream& operator<<(std::ostream& out, const WindowGeometry& geometry);

// Nullopt once the window is gone.
std::optional<WindowGeometry> GeometryOf(XConnection& connection, XWindow window);

// Whether the window and all its ancestors are mapped, so that it shows unless something covers it.
bool Viewable(XConnection& connection, XWindow window);

// The windows inside `window`, bottom to top; empty once it is gone.
std::vector<XWindow> ChildrenOf(XConnection& connection, XWindow window);

// The window `window` stands in, and the id of its visual; nullopt once it is gone.
std::optional<XWindow> ParentOf(XConnection& connection, XWindow window);
std::optional<unsigned long> VisualOf(XConnection& connection, XWindow window);

// Whether `window` lies inside `ancestor`, at any depth.
bool IsInside(XConnection& connection, XWindow window, XWindow ancestor);

// The root's child that holds `window`: the window itself where nothing reparented it, otherwise
// the frame a window manager put around it.
std::optional<XWindow> TopLevelOf(XConnection& connection, XWindow window);

}  // namespace x11_harness
