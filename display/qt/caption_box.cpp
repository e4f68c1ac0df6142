#include "display/qt/caption_box.h"

#include <QRect>
#include <algorithm>

QSize CaptionBox(const QFontMetrics& metrics, const QString& caption) {
  const QRect ink = metrics.boundingRect(caption).translated(0, metrics.ascent());
  return {std::max(metrics.horizontalAdvance(caption), ink.x() + ink.width()),
          std::max(metrics.height(), ink.y() + ink.height())};
}
