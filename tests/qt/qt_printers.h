/*
 * These overloads stay in the global namespace, where Qt declares its types, because GoogleTest
 * finds them through argument-dependent lookup.
 */
#pragma once

// Lets GoogleTest print Qt values in failure messages.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

// The string and list printers below stream through this operator.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", "); }
// The name has the form #rrggbb, so colours differing only in alpha print alike.
inline void PrintTo(const QColor& colour, std::ostream* out) { *out << colour.name(); }
inline void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.width() << 'x' << rect.height() << " at (" << rect.x() << ", " << rect.y() << ')';
}
