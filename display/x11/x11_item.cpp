#include "display/x11/x11_item.h"

#include <algorithm>

#include "display/qt/caption_box.h"
#include "display/qt/look.h"

X11Item::X11Item(const ItemLayout& layout)
    : connection_(X11Connection()),
      font_(ToQFont(layout.font)),
      colour_(ToQColor(layout.colour)),
      left_(layout.left),
      top_(layout.top),
      caption_(layout.caption) {}

X11Item::~X11Item() { FreeGc(); }

void X11Item::FreeGc() {
  if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
  gc_ = XCB_NONE;
}

// The item's window shares its parent's visual and colormap: a window whose visual differs from
// its parent's, where one of them has alpha, is composited into it by the server as a whole.
void X11Item::ShowIn(xcb_window_t parent, const X11Visual& visual, bool takes_clicks) {
  const QImage caption = Drawn();
  size_ = caption.size();
  depth_ = visual.depth;
  id_ = xcb_generate_id(connection_);
  const std::uint32_t events =
      takes_clicks ? std::uint32_t{XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE} : 0;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id_, parent, static_cast<std::int16_t>(left_),
                    static_cast<std::int16_t>(top_), static_cast<std::uint16_t>(size_.width()),
                    static_cast<std::uint16_t>(size_.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  FreeGc();
  gc_ = xcb_generate_id(connection_);
  xcb_create_gc(connection_, gc_, id_, 0, nullptr);
  SetBackground(caption);
  xcb_map_window(connection_, id_);
}

void X11Item::SetLeft(int left) {
  left_ = left;
  Configure(XCB_CONFIG_WINDOW_X, {static_cast<std::uint32_t>(left)});
}

void X11Item::SetTop(int top) {
  top_ = top;
  Configure(XCB_CONFIG_WINDOW_Y, {static_cast<std::uint32_t>(top)});
}

void X11Item::Configure(std::uint16_t fields, std::initializer_list<std::uint32_t> values) {
  if (id_ != XCB_NONE) xcb_configure_window(connection_, id_, fields, std::data(values));
}

// The clock sets its text a hundred times a second; only a real change is drawn.
void X11Item::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (id_ == XCB_NONE) return;
  const QImage drawn = Drawn();
  SetBackground(drawn);
  if (drawn.size() != size_) {
    size_ = drawn.size();
    Configure(XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
              {static_cast<std::uint32_t>(size_.width()), static_cast<std::uint32_t>(size_.height())});
  }
  xcb_clear_area(connection_, 0, id_, 0, 0, 0, 0);
}

// Qt's RGB32 pixels carry an opaque alpha byte, so they serve a 32-bit visual as they are.
QImage X11Item::Drawn() const {
  const QString text = QString::fromUtf8(caption_);
  QImage image(CaptionPictureSize(font_, text), QImage::Format_RGB32);
  DrawCaption(image, font_, colour_, text);
  return image;
}

// The pixmap can go as soon as the window holds it. A long phrase at a high density takes more
// than one request's worth of bytes.
void X11Item::SetBackground(const QImage& image) {
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, depth_, pixmap, id_, static_cast<std::uint16_t>(image.width()),
                    static_cast<std::uint16_t>(image.height()));
  const std::size_t most_bytes =
      std::size_t{xcb_get_maximum_request_length(connection_)} * 4 - sizeof(xcb_put_image_request_t);
  const int rows_a_request =
      std::max(1, static_cast<int>(most_bytes / static_cast<std::size_t>(image.bytesPerLine())));
  for (int top = 0; top < image.height(); top += rows_a_request) {
    const int rows = std::min(rows_a_request, image.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc_, static_cast<std::uint16_t>(image.width()),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth_,
                  static_cast<std::uint32_t>(rows * image.bytesPerLine()), image.constScanLine(top));
  }
  xcb_change_window_attributes(connection_, id_, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_free_pixmap(connection_, pixmap);
}
