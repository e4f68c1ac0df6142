/*
 * Paints with Qt the picture that a screenshot of the scene should match, then counts the pixels
 * where the two differ. ExpectedFrame reads the items' present positions and the clock's present
 * text, so a scene that moves between screenshot and drawing shows up as a difference.
 */
#include "expected_frame.h"

#include <QPainter>
#include <sstream>

#include "display/qt/caption_box.h"
#include "display/qt/look.h"

QImage ExpectedFrame(const X11Scene& scene, QSize size, const SceneScale& scale) {
  QImage frame(size, QImage::Format_RGB32);
  const QColor sky = ToQColor(kWindow.colour);
  frame.fill(sky);
  QPainter painter(&frame);
  for (std::size_t i = 0; i < kItemCount; ++i) {
    const X11Item& item = *scene.Item(i);
    const QString caption = QString::fromUtf8(i == kClock ? std::string_view(scene.clock.text) : kItems[i].caption);
    const QFont font = ToQFont(scale.item(i).font);
    const QFontMetrics metrics(font);
    const QRect box(QPoint(item.Left(), item.Top()), CaptionBox(metrics, caption));
    // Each round replaces the last clip, so a glyph reaching past its caption's box is cut off
    // there.
    painter.setClipRect(box);
    // The sky fill hides whatever earlier items drew under this box.
    painter.fillRect(box, sky);
    painter.setFont(font);
    painter.setPen(ToQColor(kItems[i].colour));
    // drawText takes the baseline, hence the ascent below the box's top.
    painter.drawText(box.left(), box.top() + metrics.ascent(), caption);
  }
  return frame;
}

std::string Difference(const x11_harness::Image& shot, const QImage& expected, QPoint at) {
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      // With `at` (50, 40), expected pixel (0, 0) is compared with (50, 40) of the shot.
      const x11_harness::Rgb seen = shot.At(at.x() + x, at.y() + y);
      const QColor wanted = expected.pixelColor(x, y);
      if (seen.red == wanted.red() && seen.green == wanted.green() && seen.blue == wanted.blue()) continue;
      if (differing++ == 0)
        first << "at (" << at.x() + x << ", " << at.y() + y << ") the screen shows " << int{seen.red} << ","
              << int{seen.green} << "," << int{seen.blue} << " instead of " << wanted.name().toStdString();
    }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ; " + first.str();
}
