/*
 * Finds the visuals the room can draw in and makes the colormaps, pixel values and cursors that
 * fit them. The visual queries other than RootVisual go through Drawable, which looks an id up
 * among the default screen's visuals and tests its layout, so they agree on what counts as
 * drawable. The other helpers take their connection from Qt at each call and keep no state;
 * X11RoomFits has to say yes before they are used, as they dereference what it checks for null.
 */
#include "display/x11/x11_screen.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint8_t kBitsPerPixel = 32;
constexpr std::uint8_t kOpaqueDepth = 24, kAlphaDepth = 32;
constexpr std::uint32_t kRedMask = 0xff0000, kGreenMask = 0x00ff00, kBlueMask = 0x0000ff;
constexpr std::uint32_t kOpaqueAlpha = 0xff000000;

// The visual `id` with its depth, among the visuals of `screen`.
std::optional<std::pair<xcb_visualtype_t, std::uint8_t>> FindVisual(const xcb_screen_t& screen, xcb_visualid_t id) {
  // The server lists visuals grouped by depth, and a visual's own record does not hold its depth,
  // so it is taken from the outer loop.
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths))
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
      if (visuals.data->visual_id == id) return std::pair{*visuals.data, depths.data->depth};
  return std::nullopt;
}

// Depth and storage size differ: a 24-bit depth may be stored in 24 or 32 bits a pixel, and only
// the server's format list tells which. A depth without a format counts as unfit.
bool PixmapsHoldFourBytesAPixel(const xcb_setup_t& setup, std::uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem > 0; xcb_format_next(&formats))
    if (formats.data->depth == depth) return formats.data->bits_per_pixel == kBitsPerPixel;
  return false;
}

bool SameByteOrderAsThisMachine(const xcb_setup_t& setup) {
  return setup.image_byte_order ==
         (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST);
}

std::optional<X11Visual> Drawable(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_visualid_t id) {
  const auto found = FindVisual(screen, id);
  if (!found) return std::nullopt;
  const auto& [visual, depth] = *found;
  const xcb_setup_t& setup = *xcb_get_setup(connection);
  // Each condition guards the raw copy of an image: other masks would swap or distort the
  // channels, another pixel size would shift them along the row, and another byte order would
  // reverse each pixel.
  const bool drawable = (depth == kOpaqueDepth || depth == kAlphaDepth) &&
                        visual._class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.red_mask == kRedMask &&
                        visual.green_mask == kGreenMask && visual.blue_mask == kBlueMask &&
                        PixmapsHoldFourBytesAPixel(setup, depth) && SameByteOrderAsThisMachine(setup);
  if (!drawable) return std::nullopt;
  return X11Visual{id, depth};
}

}  // namespace

bool X11RoomFits() {
  // This test comes first because X11Connection dereferences the same interface unchecked, and it
  // is null on any other platform.
  if (qGuiApp->nativeInterface<QNativeInterface::QX11Application>() == nullptr) return false;
  const xcb_screen_t* screen = X11DefaultScreen(X11Connection());
  return screen != nullptr && Drawable(X11Connection(), *screen, screen->root_visual).has_value();
}

xcb_connection_t* X11Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t X11Root() { return X11RootOf(X11Connection()); }

X11Visual RootVisual() {
  const xcb_screen_t& screen = *X11DefaultScreen(X11Connection());
  return {screen.root_visual, screen.root_depth};
}

std::optional<X11Visual> DrawableVisualOf(xcb_window_t window) {
  xcb_connection_t* connection = X11Connection();
  const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
  // There is no reply where the window has gone, which can happen at any moment to a window of
  // another program.
  if (!attributes) return std::nullopt;
  return DrawableVisualOf(*attributes);
}

std::optional<X11Visual> DrawableVisualOf(const xcb_get_window_attributes_reply_t& attributes) {
  // An input-only window has no pixels, so no visual of its would be of use for drawing.
  if (attributes._class != XCB_WINDOW_CLASS_INPUT_OUTPUT) return std::nullopt;
  xcb_connection_t* connection = X11Connection();
  return Drawable(connection, *X11DefaultScreen(connection), attributes.visual);
}

std::optional<X11Visual> AlphaVisual() {
  xcb_connection_t* connection = X11Connection();
  const xcb_screen_t& screen = *X11DefaultScreen(connection);
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths)) {
    if (depths.data->depth != kAlphaDepth) continue;
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
      if (const std::optional<X11Visual> visual = Drawable(connection, screen, visuals.data->visual_id)) return visual;
  }
  return std::nullopt;
}

xcb_colormap_t ColormapFor(const X11Visual& visual) {
  // A window in the root's visual can copy its parent's colormap, so callers pass
  // XCB_COPY_FROM_PARENT when they get XCB_NONE, and have nothing to free.
  if (visual.id == RootVisual().id) return XCB_NONE;
  xcb_connection_t* connection = X11Connection();
  const xcb_colormap_t colormap = xcb_generate_id(connection);
  // TrueColor has fixed colours, and the server accepts no other allocation than NONE for it.
  xcb_create_colormap(connection, XCB_COLORMAP_ALLOC_NONE, colormap, X11Root(), visual.id);
  return colormap;
}

// Red 0x12, green 0x34 and blue 0x56 give 0x123456 at depth 24 and 0xff123456 at depth 32, where a
// top byte of zero would mean fully transparent to a compositor.
std::uint32_t PixelOf(const QColor& colour, const X11Visual& visual) {
  const std::uint32_t rgb = static_cast<std::uint32_t>(colour.red()) << 16 |
                            static_cast<std::uint32_t>(colour.green()) << 8 | static_cast<std::uint32_t>(colour.blue());
  return visual.depth == kAlphaDepth ? kOpaqueAlpha | rgb : rgb;
}

xcb_cursor_t BlankCursor(xcb_window_t drawable) {
  xcb_connection_t* connection = X11Connection();
  const xcb_pixmap_t bitmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, 1, bitmap, drawable, 1, 1);
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const std::uint32_t cleared = 0;
  // A new pixmap's contents are undefined, so its one pixel is cleared by hand before it serves as
  // the cursor.
  xcb_create_gc(connection, gc, bitmap, XCB_GC_FOREGROUND, &cleared);
  const xcb_rectangle_t pixel{0, 0, 1, 1};
  xcb_poly_fill_rectangle(connection, bitmap, gc, 1, &pixel);
  const xcb_cursor_t cursor = xcb_generate_id(connection);
  // The bitmap is both shape and mask; a mask of zeros shows nothing, so the colours, all zero, do
  // not matter. The server lets the bitmap be freed once the cursor is made.
  xcb_create_cursor(connection, cursor, bitmap, bitmap, 0, 0, 0, 0, 0, 0, 0, 0);
  xcb_free_gc(connection, gc);
  xcb_free_pixmap(connection, bitmap);
  return cursor;
}
