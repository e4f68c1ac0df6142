/*
 * Builds a top-level window in one go: the window itself, then its cursor, then the properties
 * that describe it. The constructor neither maps the window nor flushes at its end, so the caller
 * does both once the contents are ready. The two protocol atoms it interns are kept, as
 * IsCloseRequest compares later messages with them. The window, cursor and colormap belong to the
 * object, which frees them in its destructor.
 */
#include "display/x11/x11_top_level.h"

#include <unistd.h>

#include <QCoreApplication>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/qt/look.h"
#include "scene/layout.h"

namespace {

// These values index kAtomNames, so both lists must keep the same order; kAtomCount stays last, as
// it gives the length.
enum Atom {
  kWmProtocols, kWmDeleteWindow, kNetWmName, kUtf8String, kNetWmPid, kNetWmState, kNetWmStateFullscreen,
  kNetWmStateAbove, kNetWmWindowType, kNetWmWindowTypeNormal, kMotifWmHints, kAtomCount
};
constexpr std::array<std::string_view, kAtomCount> kAtomNames{
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_PID", "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_MOTIF_WM_HINTS"};

// All asked for at once, so that they cost one round trip.
std::array<xcb_atom_t, kAtomCount> InternAtoms(xcb_connection_t* connection) {
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (std::size_t i = 0; i < kAtomCount; ++i)
    cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kAtomNames[i].size()), kAtomNames[i].data());
  std::array<xcb_atom_t, kAtomCount> atoms{};
  // Waiting starts only after every request is out; asking for a reply inside the first loop would
  // cost a round trip for each name. A name whose reply fails becomes XCB_ATOM_NONE.
  for (std::size_t i = 0; i < kAtomCount; ++i) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookies[i], nullptr), &std::free);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

template <class Value>
void SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 const std::vector<Value>& values) {
  // The format is the element's width in bits, 8 for char and 32 for an atom or a number, and the
  // length counts elements, not bytes: two atoms go as format 32, length 2.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, sizeof(Value) * CHAR_BIT,
                      static_cast<std::uint32_t>(values.size()), values.data());
}

void SetText(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             std::string_view text) {
  SetProperty(connection, window, property, type, std::vector<char>(text.begin(), text.end()));
}

std::string HostName() {
  // The array starts zeroed and its last byte is never offered to gethostname, so even a name cut
  // at 255 characters ends in a zero.
  std::array<char, 256> name{};
  return gethostname(name.data(), name.size() - 1) == 0 ? std::string(name.data()) : std::string();
}

}  // namespace

X11TopLevel::X11TopLevel(const X11Visual& visual, const QRect& geometry, const TopLevelState& state)
    : connection_(X11Connection()), visual_(visual), id_(xcb_generate_id(connection_)) {
  const xcb_window_t root = X11Root();
  colormap_ = ColormapFor(visual);
  // The values must stand in the order of their mask bits, lowest first, whatever order the mask
  // is written in. The border pixel is given although the border is 0 wide: by default it is
  // copied from the parent, which the server refuses when the depths differ.
  const std::uint32_t values[] = {PixelOf(ToQColor(kWindow.colour), visual), 0, kEvents,
                                  colormap_ != XCB_NONE ? colormap_ : std::uint32_t{XCB_COPY_FROM_PARENT}};
  xcb_create_window(connection_, visual.depth, id_, root, static_cast<std::int16_t>(geometry.x()),
                    static_cast<std::int16_t>(geometry.y()), static_cast<std::uint16_t>(geometry.width()),
                    static_cast<std::uint16_t>(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual.id,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
  // A cursor with no pixel set hides the pointer over the window and, as X gives a window without
  // a cursor its parent's, over its items too.
  if (state.pointer_hidden) {
    cursor_ = BlankCursor(id_);
    xcb_change_window_attributes(connection_, id_, XCB_CW_CURSOR, &cursor_);
  }

  const auto atoms = InternAtoms(connection_);
  wm_protocols_ = atoms[kWmProtocols];
  wm_delete_window_ = atoms[kWmDeleteWindow];
  // A dock matches the window to its menu entry by its class, and lists it under its title.
  const std::string name = QCoreApplication::applicationName().toStdString();
  // WM_CLASS holds two strings, instance and class, each ended by a zero byte: a name "abc" is
  // sent as 8 bytes. Appending the zeros as chars keeps them in the string's length.
  SetText(connection_, id_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, name + '\0' + name + '\0');
  SetText(connection_, id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, kWindow.title);
  SetText(connection_, id_, atoms[kNetWmName], atoms[kUtf8String], kWindow.title);
  // A process id means something only together with the machine it runs on, so the host name goes
  // with _NET_WM_PID.
  SetText(connection_, id_, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, HostName());
  SetProperty(connection_, id_, atoms[kNetWmPid], XCB_ATOM_CARDINAL, std::vector<std::uint32_t>{
                                                                         static_cast<std::uint32_t>(getpid())});
  // Naming WM_DELETE_WINDOW here makes a window manager send a message when the user closes the
  // window, where it might otherwise cut the program's connection.
  SetProperty(connection_, id_, atoms[kWmProtocols], XCB_ATOM_ATOM, std::vector<xcb_atom_t>{wm_delete_window_});
  SetProperty(connection_, id_, atoms[kNetWmWindowType], XCB_ATOM_ATOM,
              std::vector<xcb_atom_t>{atoms[kNetWmWindowTypeNormal]});
  // No border and no title bar: Motif's hints, with decorations (the third field) off.
  constexpr std::uint32_t kDecorationsGiven = 2;
  // The first field tells which of the others count; 2 marks the decorations as given, and their 0
  // then means none. Without that flag the 0 would be ignored.
  SetProperty(connection_, id_, atoms[kMotifWmHints], atoms[kMotifWmHints],
              std::vector<std::uint32_t>{kDecorationsGiven, 0, 0, 0, 0});
  std::vector<xcb_atom_t> states;
  if (state.fills_screen) states.push_back(atoms[kNetWmStateFullscreen]);
  if (state.above_others) states.push_back(atoms[kNetWmStateAbove]);
  // A window manager reads this property when the window is mapped. Later changes have to be asked
  // of it by a message to the root window, so the states are set now.
  SetProperty(connection_, id_, atoms[kNetWmState], XCB_ATOM_ATOM, states);
}

X11TopLevel::~X11TopLevel() {
  // Destroying the window destroys its children too, so X ids of items inside it are no longer
  // valid after this.
  xcb_destroy_window(connection_, id_);
  if (cursor_ != XCB_NONE) xcb_free_cursor(connection_, cursor_);
  if (colormap_ != XCB_NONE) xcb_free_colormap(connection_, colormap_);
}

bool X11TopLevel::IsCloseRequest(const xcb_client_message_event_t& event) const {
  // WM_PROTOCOLS messages carry several protocols, told apart by their first 32-bit value, which
  // can be read as such only when the format is 32.
  return event.window == id_ && event.type == wm_protocols_ && event.format == 32 &&
         event.data.data32[0] == wm_delete_window_;
}

void X11TopLevel::StopListeningToExposures() {
  // Setting the mask replaces the whole of it, so the other events are passed again to keep them
  // coming.
  const std::uint32_t events = kEvents & ~std::uint32_t{XCB_EVENT_MASK_EXPOSURE};
  xcb_change_window_attributes(connection_, id_, XCB_CW_EVENT_MASK, &events);
}
