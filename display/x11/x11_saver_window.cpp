#include "display/x11/x11_saver_window.h"

#include "display/qt/look.h"
#include "display/x11/x11_screen.h"
#include "scene/layout.h"

X11SaverWindow::~X11SaverWindow() {
  if (id_ != XCB_NONE) xcb_destroy_window(X11Connection(), id_);
  if (colormap_ != XCB_NONE) xcb_free_colormap(X11Connection(), colormap_);
}

// Override-redirect: a window manager would otherwise put it into a frame, place it as it likes or
// stack a panel above it. Its cursor is blank, and the item windows inside, which have none of their
// own, show it too; the server keeps the cursor for the window once the window is made. Its focus
// changes are for the screensaver's focus (x11_saver_focus.h), the pointer entering it for the
// screensaver's input (run_saver.h).
void X11SaverWindow::Show(const X11Items& items) {
  xcb_connection_t* connection = X11Connection();
  const X11Visual visual = AlphaVisual().value_or(RootVisual());
  colormap_ = ColormapFor(visual);
  id_ = xcb_generate_id(connection);
  const xcb_cursor_t blank = BlankCursor(X11Root());
  const std::uint32_t values[] = {PixelOf(ToQColor(kWindow.colour), visual), 0, 1,
                                  XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_ENTER_WINDOW,
                                  colormap_ != XCB_NONE ? colormap_ : std::uint32_t{XCB_COPY_FROM_PARENT}, blank};
  xcb_create_window(connection, visual.depth, id_, X11Root(), static_cast<std::int16_t>(monitor_.x()),
                    static_cast<std::int16_t>(monitor_.y()), static_cast<std::uint16_t>(monitor_.width()),
                    static_cast<std::uint16_t>(monitor_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, visual.id,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK |
                        XCB_CW_COLORMAP | XCB_CW_CURSOR,
                    values);
  xcb_free_cursor(connection, blank);
  for (const auto& item : items) item->ShowIn(id_, visual, false);
  xcb_map_window(connection, id_);
}
