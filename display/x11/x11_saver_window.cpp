#include "display/x11/x11_saver_window.h"

#include "display/qt/look.h"
#include "display/x11/x11_screen.h"
#include "scene/layout.h"

X11SaverWindow::~X11SaverWindow() {
  if (id_ != XCB_NONE) xcb_destroy_window(X11Connection(), id_);
}

// Override-redirect: a window manager would otherwise put it into a frame, place it as it likes or
// stack a panel above it.
void X11SaverWindow::Show(const X11Items& items) {
  xcb_connection_t* connection = X11Connection();
  const X11Visual visual = RootVisual();
  id_ = xcb_generate_id(connection);
  const std::uint32_t values[] = {PixelOf(ToQColor(kWindow.colour), visual), 1};
  xcb_create_window(connection, visual.depth, id_, X11Root(), static_cast<std::int16_t>(monitor_.x()),
                    static_cast<std::int16_t>(monitor_.y()), static_cast<std::uint16_t>(monitor_.width()),
                    static_cast<std::uint16_t>(monitor_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual.id,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
  for (const auto& item : items) item->ShowIn(id_, visual, false);
  xcb_map_window(connection, id_);
}
