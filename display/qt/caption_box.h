#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>

// The box an item's caption is drawn in, with the text's origin on the box's left edge and its
// baseline `metrics.ascent()` below the box's top: the text's advance and line height, grown to
// hold every pixel of its glyphs. A bold glyph's last antialiased column can lie past the advance.
QSize CaptionBox(const QFontMetrics& metrics, const QString& caption);
