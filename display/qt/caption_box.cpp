/*
 * Measures a caption and paints it from the same font ascent, so the glyphs land inside a picture
 * sized beforehand.
 */
#include "display/qt/caption_box.h"

#include <QPainter>
#include <QRect>
#include <algorithm>

#include "display/qt/look.h"

QSize CaptionBox(const QFontMetrics& metrics, const QString& caption) {
  // Qt measures the ink from the baseline, with its top usually negative; adding the ascent counts
  // it from the box's top.
  const QRect ink = metrics.boundingRect(caption).translated(0, metrics.ascent());
  return {std::max(metrics.horizontalAdvance(caption), ink.x() + ink.width()),
          std::max(metrics.height(), ink.y() + ink.height())};
}

QSize CaptionPictureSize(const QFont& font, const QString& caption) {
  return CaptionBox(QFontMetrics(font), caption).expandedTo({1, 1});
}

void DrawCaption(QImage& picture, const QFont& font, const QColor& colour, const QString& caption) {
  picture.fill(ToQColor(kWindow.colour));
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(0, QFontMetrics(font).ascent(), caption);
}
