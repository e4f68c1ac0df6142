#include "display/x11/x11_own_selection.h"

#include <cstdint>
#include <cstdlib>

#include "display/x11/x11_default_screen.h"
#include "display/x11/x11_reply.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
  const ReplyPointer<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t OwnerOf(xcb_connection_t* connection, xcb_atom_t selection) {
  const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
      &std::free);
  return owner ? owner->owner : XCB_NONE;
}

}  // namespace

X11OwnSelection::X11OwnSelection(xcb_connection_t* connection, std::string_view name)
    : connection_(connection), window_(xcb_generate_id(connection)), selection_(Atom(connection, name)) {
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, X11RootOf(connection_), -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
}

X11OwnSelection::~X11OwnSelection() {
  xcb_destroy_window(connection_, window_);
  xcb_flush(connection_);
}

// The server is held from the look at the owner to the read-back, so that of two started at once
// only one finds none: the other sees the first one's window when it looks.
bool X11OwnSelection::Take() {
  xcb_grab_server(connection_);
  if (OwnerOf(connection_, selection_) == XCB_NONE)
    xcb_set_selection_owner(connection_, window_, selection_, XCB_CURRENT_TIME);
  const bool taken = OwnerOf(connection_, selection_) == window_;
  xcb_ungrab_server(connection_);
  xcb_flush(connection_);
  return taken;
}
