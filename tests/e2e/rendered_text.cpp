/*
 * Draws a reference text with Qt into an image in memory and checks a screenshot against it.
 * ShowsText has RenderText draw the text, finds its box with the caller's ink test, then compares
 * the two boxes point by point. GreetingFor supplies the wording for a domain.
 */
#include "rendered_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

using x11_harness::Image;
using x11_harness::Rect;

namespace {

// Free pixels on each side, so that a glyph reaching past its advance is not cut off: an advance
// of 300 gives a canvas 340 wide.
constexpr int kRoom = 20;

QColor ToQColor(x11_harness::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

QFont ToQFont(const TextLook& look) {
  QFont font(look.family);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(look.pixel_size);
  return font;
}

}  // namespace

std::string GreetingFor(std::string_view domain) {
  return "С Новым Годом на " + std::string(domain) + "!";
}

Image RenderText(const std::string& text, const TextLook& look) {
  const QString qtext = QString::fromStdString(text);
  const QFont font = ToQFont(look);
  const QFontMetrics metrics(font);
  QImage canvas(metrics.horizontalAdvance(qtext) + 2 * kRoom, metrics.height() + 2 * kRoom, QImage::Format_RGB32);
  canvas.fill(ToQColor(kSkyBlue));
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(ToQColor(look.colour));
  // The y given is the baseline, not the top: an ascent of 27 puts it at row 47.
  painter.drawText(kRoom, kRoom + metrics.ascent(), qtext);
  painter.end();
  Image image(canvas.width(), canvas.height());
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const QColor pixel = canvas.pixelColor(x, y);
      image.At(x, y) = {static_cast<std::uint8_t>(pixel.red()), static_cast<std::uint8_t>(pixel.green()),
                        static_cast<std::uint8_t>(pixel.blue())};
    }
  }
  return image;
}

bool ShowsText(const Image& shot, const Rect& box, const x11_harness::PixelTest& ink, const std::string& text,
               const TextLook& look) {
  const Image expected = RenderText(text, look);
  const auto expected_box = BoundingBox(expected, expected.bounds(), ink);
  // Equal sizes keep the loop below within both boxes; a text that draws no ink never matches.
  if (!expected_box || expected_box->width != box.width || expected_box->height != box.height) return false;
  // Offsets count from each box's own corner, so the text's place on the screen does not matter;
  // shades may differ where the ink test agrees.
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (ink(shot.At(box.left + x, box.top + y)) != ink(expected.At(expected_box->left + x, expected_box->top + y)))
        return false;
  return true;
}
