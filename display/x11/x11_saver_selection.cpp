#include "display/x11/x11_saver_selection.h"

#include <string_view>

#include "display/x11/x11_screen.h"

namespace {

constexpr std::string_view kSelectionName = "_NEW_YEAR_GREETING_SAVER";

xcb_atom_t Atom(std::string_view name) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t OwnerOf(xcb_atom_t selection) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
      &std::free);
  return owner ? owner->owner : XCB_NONE;
}

}  // namespace

X11SaverSelection::X11SaverSelection()
    : window_(xcb_generate_id(X11Connection())), selection_(Atom(kSelectionName)) {
  xcb_create_window(X11Connection(), XCB_COPY_FROM_PARENT, window_, X11Root(), -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
}

X11SaverSelection::~X11SaverSelection() {
  xcb_destroy_window(X11Connection(), window_);
  xcb_flush(X11Connection());
}

// The server is held from the look at the owner to the read-back, so that of two screensavers
// started at once only one finds none: the other sees the first one's window when it looks.
bool X11SaverSelection::Take() {
  xcb_connection_t* connection = X11Connection();
  xcb_grab_server(connection);
  if (OwnerOf(selection_) == XCB_NONE) xcb_set_selection_owner(connection, window_, selection_, XCB_CURRENT_TIME);
  const bool taken = OwnerOf(selection_) == window_;
  xcb_ungrab_server(connection);
  xcb_flush(connection);
  return taken;
}
