#include "display/look.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor ToQColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QPalette::ColorRole RoleOf(SystemColour colour) {
  return colour == SystemColour::kWindowText ? QPalette::WindowText : QPalette::Shadow;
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

// A desktop colour that would vanish against the window is no use; the fixed one stands in then.
QColor ToQColor(const Colour& colour) {
  if (colour.system == SystemColour::kNone) return ToQColor(colour.rgb);
  const QColor desktop = QGuiApplication::palette().color(RoleOf(colour.system));
  const bool usable = desktop.isValid() && desktop != ToQColor(kForm.colour);
  return usable ? desktop : ToQColor(colour.rgb);
}

QFont ToQFont(const Font& font) {
  QFont qfont(QString::fromUtf8(font.name));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  return qfont;
}
