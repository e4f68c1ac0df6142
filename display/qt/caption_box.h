#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QSize>
#include <QString>

// The box an item's caption is drawn in, with the text's origin on the box's left edge and its
// baseline `metrics.ascent()` below the box's top: the text's advance and line height, grown to
// hold every pixel of its glyphs. A bold glyph's last antialiased column can lie past the advance.
QSize CaptionBox(const QFontMetrics& metrics, const QString& caption);

// The size of an item's picture, which a display server shows as it is: the caption's box, and
// never empty, as no window or buffer is.
QSize CaptionPictureSize(const QFont& font, const QString& caption);

// Draws the caption into `picture`, of CaptionPictureSize, on an opaque ground in the window's
// colour: an item hides what lies below it.
void DrawCaption(QImage& picture, const QFont& font, const QColor& colour, const QString& caption);
