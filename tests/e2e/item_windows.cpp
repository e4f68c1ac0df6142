/*
 * Finds the greeting's item windows by looking for a viewable window of the process with exactly
 * ten children, polls until they appear, and turns their geometry into boxes relative to an area.
 */
#include "item_windows.h"

#include "items_on_screen.h"
#include "x11/client_windows.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"
#include "x11/xvfb_server.h"

using x11_harness::Rect;
using x11_harness::XWindow;

std::vector<XWindow> ItemWindows(x11_harness::XConnection& connection, pid_t pid) {
  for (const XWindow window : x11_harness::WindowsOfProcess(connection, pid)) {
    std::vector<XWindow> children = x11_harness::ChildrenOf(connection, window);
    if (children.size() == kItemWindows && x11_harness::Viewable(connection, window)) return children;
  }
  return {};
}

std::vector<XWindow> WaitForItemWindows(x11_harness::XConnection& connection, pid_t pid) {
  std::vector<XWindow> items;
  // Each try overwrites `items` with either all ten windows or none, so a timeout leaves an empty
  // list, not a partial one.
  x11_harness::PollUntil(kDrawTimeout, [&] { return (items = ItemWindows(connection, pid)).size() == kItemWindows; });
  return items;
}

std::vector<XWindow> WaitForItemWindows(GreetingSession& session) {
  // Deciding by depth first avoids waiting out kDrawTimeout for children that never come.
  if (session.screen_depth() != x11_harness::XvfbServer::kTrueColorDepth) return {};
  return WaitForItemWindows(session.x(), session.program().pid());
}

std::vector<std::optional<Rect>> BoxesIn(x11_harness::XConnection& connection, const std::vector<XWindow>& items,
                                         const Rect& area) {
  std::vector<std::optional<Rect>> boxes;
  for (const XWindow item : items) {
    const auto geometry = x11_harness::GeometryOf(connection, item);
    if (!geometry) {
      // An empty entry keeps boxes[i] matched to items[i].
      boxes.emplace_back();
      continue;
    }
    boxes.push_back(Rect{geometry->x - area.left, geometry->y - area.top, geometry->width, geometry->height});
  }
  return boxes;
}
