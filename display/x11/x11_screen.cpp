#include "display/x11/x11_screen.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <cstdlib>

namespace {

constexpr std::uint8_t kBitsPerPixel = 32;
constexpr std::uint32_t kRedMask = 0xff0000, kGreenMask = 0x00ff00, kBlueMask = 0x0000ff;

// The screen Qt shows its windows on: the one $DISPLAY names, as xcb_connect chose it.
const xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
  char* host = nullptr;
  int display = 0, number = 0;
  if (xcb_parse_display(nullptr, &host, &display, &number)) std::free(host);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (; screens.rem > 0; --number, xcb_screen_next(&screens))
    if (number == 0) return screens.data;
  return nullptr;
}

const xcb_visualtype_t* RootVisual(const xcb_screen_t& screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0; xcb_depth_next(&depths))
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0; xcb_visualtype_next(&visuals))
      if (visuals.data->visual_id == screen.root_visual) return visuals.data;
  return nullptr;
}

bool PixmapsHoldFourBytesAPixel(const xcb_setup_t& setup) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem > 0; xcb_format_next(&formats))
    if (formats.data->depth == kX11RoomDepth) return formats.data->bits_per_pixel == kBitsPerPixel;
  return false;
}

bool SameByteOrderAsThisMachine(const xcb_setup_t& setup) {
  return setup.image_byte_order ==
         (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST);
}

}  // namespace

bool X11RoomFits() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  const xcb_screen_t* screen = DefaultScreen(connection);
  if (screen == nullptr || screen->root_depth != kX11RoomDepth) return false;
  const xcb_visualtype_t* visual = RootVisual(*screen);
  const xcb_setup_t& setup = *xcb_get_setup(connection);
  return visual != nullptr && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == kRedMask &&
         visual->green_mask == kGreenMask && visual->blue_mask == kBlueMask && PixmapsHoldFourBytesAPixel(setup) &&
         SameByteOrderAsThisMachine(setup);
}

xcb_connection_t* X11Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

std::uint32_t PixelOf(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) << 16 | static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue());
}
