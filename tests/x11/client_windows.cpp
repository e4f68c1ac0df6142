/*
 * Finds a process's windows by who created them, not by a property they carry: the server gives
 * each client a range of resource ids, and a window's id lies in its creator's range. The process
 * id is first turned into client ids and those into ranges; the window tree is then walked from
 * the root and each id is tested against the ranges.
 */
#include "x11/client_windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>

#include <stdexcept>

#include "x11/window_geometry.h"

namespace x11_harness {

namespace {

// The resource ranges, as base and mask, of the clients of process `pid`.
struct ResourceRange {
  XID base, mask;
  // The bits outside the mask tell clients apart: with base 0x400000 and mask 0x1fffff, 0x400007
  // is held and 0x600001 is not.
  bool Holds(XID id) const { return (id & ~mask) == base; }
};

std::vector<ResourceRange> RangesOfProcess(Display* display, pid_t pid) {
  int event_base, error_base;
  if (!XResQueryExtension(display, &event_base, &error_base))
    throw std::runtime_error("the X server has no X-Resource extension");
  XResClientIdSpec every_pid{None, XRES_CLIENT_ID_PID_MASK};
  long count = 0;
  XResClientIdValue* ids = nullptr;
  if (XResQueryClientIds(display, 1, &every_pid, &count, &ids) != Success)
    throw std::runtime_error("cannot ask the X server for its clients' processes");
  std::vector<XID> bases;
  for (long i = 0; i < count; ++i)
    if (XResGetClientPid(&ids[i]) == pid) bases.push_back(ids[i].spec.client);
  XResClientIdsDestroy(count, ids);
  int clients = 0;
  XResClient* all = nullptr;
  std::vector<ResourceRange> ranges;
  if (!XResQueryClients(display, &clients, &all)) throw std::runtime_error("cannot list the X server's clients");
  for (int i = 0; i < clients; ++i)
    for (const XID base : bases)
      if ((base & ~all[i].resource_mask) == all[i].resource_base)
        ranges.push_back({all[i].resource_base, all[i].resource_mask});
  XFree(all);
  return ranges;
}

void CollectWindows(XConnection& connection, XWindow parent, const std::vector<ResourceRange>& ranges,
                    std::vector<XWindow>& found) {
  for (const XWindow child : ChildrenOf(connection, parent)) {
    for (const ResourceRange& range : ranges)
      if (range.Holds(child)) found.push_back(child);
    // Goes into matching and other children alike, since a window of the process may stand inside
    // another client's, such as a window manager's frame.
    CollectWindows(connection, child, ranges, found);
  }
}

}  // namespace

std::vector<XWindow> WindowsOfProcess(XConnection& connection, pid_t pid) {
  const std::vector<ResourceRange> ranges = RangesOfProcess(connection.display(), pid);
  std::vector<XWindow> windows;
  if (!ranges.empty()) CollectWindows(connection, connection.root(), ranges, windows);
  return windows;
}

}  // namespace x11_harness
