#include "display/x11/x11_item.h"

#include <QPainter>
#include <algorithm>

#include "display/qt/caption_box.h"
#include "display/qt/look.h"
#include "display/x11/x11_screen.h"

X11Item::X11Item(const ItemLayout& layout, QWindow& window)
    : QWindow(&window),
      connection_(X11Connection()),
      font_(ToQFont(layout.font)),
      colour_(ToQColor(layout.colour)),
      left_(layout.left),
      top_(layout.top),
      caption_(layout.caption) {
  setObjectName(QString::fromUtf8(layout.name));
}

X11Item::~X11Item() {
  if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
}

void X11Item::Show() {
  const QImage caption = Drawn();
  setGeometry(QRect(QPoint(left_, top_), caption.size()));
  create();
  id_ = static_cast<xcb_window_t>(winId());
  gc_ = xcb_generate_id(connection_);
  xcb_create_gc(connection_, gc_, id_, 0, nullptr);
  SetBackground(caption);
  setVisible(true);
}

void X11Item::SetLeft(int left) {
  left_ = left;
  Configure(XCB_CONFIG_WINDOW_X, left);
}

void X11Item::SetTop(int top) {
  top_ = top;
  Configure(XCB_CONFIG_WINDOW_Y, top);
}

// Qt's own move would also set size hints and wait for the server. The item's place is its own,
// and Qt hears of it only with the next change of size.
void X11Item::Configure(std::uint16_t field, int value) {
  if (id_ == XCB_NONE) return;
  const auto coordinate = static_cast<std::uint32_t>(value);
  xcb_configure_window(connection_, id_, field, &coordinate);
}

// The clock sets its text a hundred times a second; only a real change is drawn.
void X11Item::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (id_ == XCB_NONE) return;
  const QImage drawn = Drawn();
  SetBackground(drawn);
  // Moves bypass Qt, so its idea of the item's place is stale: a change of size goes through Qt with
  // the real place, which keeps its geometry in step.
  if (drawn.size() != size()) setGeometry(QRect(QPoint(left_, top_), drawn.size()));
  xcb_clear_area(connection_, 0, id_, 0, 0, 0, 0);
}

// The caption in its box, which is opaque in the window's colour: an item hides what lies below it.
QImage X11Item::Drawn() const {
  const QString text = QString::fromUtf8(caption_);
  const QFontMetrics metrics(font_);
  QImage image(CaptionBox(metrics, text).expandedTo({1, 1}), QImage::Format_RGB32);  // no X window is empty
  image.fill(ToQColor(kWindow.colour));
  QPainter painter(&image);
  painter.setFont(font_);
  painter.setPen(colour_);
  painter.drawText(0, metrics.ascent(), text);
  return image;
}

// The pixmap can go as soon as the window holds it. A long phrase at a high density takes more
// than one request's worth of bytes.
void X11Item::SetBackground(const QImage& image) {
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  xcb_create_pixmap(connection_, kX11RoomDepth, pixmap, id_, static_cast<std::uint16_t>(image.width()),
                    static_cast<std::uint16_t>(image.height()));
  const std::size_t most_bytes =
      std::size_t{xcb_get_maximum_request_length(connection_)} * 4 - sizeof(xcb_put_image_request_t);
  const int rows_a_request =
      std::max(1, static_cast<int>(most_bytes / static_cast<std::size_t>(image.bytesPerLine())));
  for (int top = 0; top < image.height(); top += rows_a_request) {
    const int rows = std::min(rows_a_request, image.height() - top);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc_, static_cast<std::uint16_t>(image.width()),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, kX11RoomDepth,
                  static_cast<std::uint32_t>(rows * image.bytesPerLine()), image.constScanLine(top));
  }
  xcb_change_window_attributes(connection_, id_, XCB_CW_BACK_PIXMAP, &pixmap);
  xcb_free_pixmap(connection_, pixmap);
}

void X11Item::ListenToClicksOnly() {
  const std::uint32_t clicks = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE;
  xcb_change_window_attributes(connection_, id_, XCB_CW_EVENT_MASK, &clicks);
}
