#include "display/qt/look.h"

#include <QGuiApplication>
#include <QPalette>
#include <optional>

namespace {

QColor ToQColor(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

std::optional<Rgb> FromDesktop(DesktopColour colour) {
  const QColor desktop =
      QGuiApplication::palette().color(colour == DesktopColour::kText ? QPalette::WindowText : QPalette::Shadow);
  if (!desktop.isValid()) return std::nullopt;
  return Rgb{static_cast<std::uint8_t>(desktop.red()), static_cast<std::uint8_t>(desktop.green()),
             static_cast<std::uint8_t>(desktop.blue())};
}

}  // namespace

// Liberation Sans matches Arial's metrics, so the boxes come out the size they were designed at;
// it also stands in well for the old bitmap sans. DejaVu Sans is the last resort on a minimal
// system: both carry Cyrillic.
void SubstituteWindowsFaces() {
  const QStringList sans{"Liberation Sans", "Arimo", "DejaVu Sans"};
  QFont::insertSubstitutions("Arial", sans);
  QFont::insertSubstitutions("MS Sans Serif", sans);
}

QColor ToQColor(const Colour& colour) {
  if (colour.desktop == DesktopColour::kNone) return ToQColor(colour.fixed);
  return ToQColor(Pick(colour, FromDesktop(colour.desktop), kWindow.colour.fixed));
}

QFont ToQFont(const Font& font) {
  QFont qfont(QString::fromUtf8(font.name));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  return qfont;
}
