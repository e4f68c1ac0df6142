#include "display/win32/look.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "display/win32/text.h"
#include "scene/layout.h"

namespace {

COLORREF ToColorRef(Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

Rgb FromDesktop(DesktopColour colour) {
  const COLORREF desktop = GetSysColor(colour == DesktopColour::kText ? COLOR_WINDOWTEXT : COLOR_3DDKSHADOW);
  return {GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)};
}

// MS Sans Serif is a bitmap face that comes in a few sizes only, so GDI would stretch it to the
// greeting's 29 and 41 pixels in coarse steps; Microsoft Sans Serif is its scalable successor,
// drawn alike and on every Windows since 2000.
std::string_view FaceFor(std::string_view name) {
  return name == "MS Sans Serif" ? "Microsoft Sans Serif" : name;
}

}  // namespace

COLORREF ToColorRef(const Colour& colour) {
  if (colour.desktop == DesktopColour::kNone) return ToColorRef(colour.fixed);
  return ToColorRef(Pick(colour, FromDesktop(colour.desktop), kWindow.colour.fixed));
}

// A negative height asks GDI for the character height, the cell less its internal leading, which
// is how the layout gives it. Where the face is missing, GDI takes another sans serif face.
UniqueFont CreateItemFont(const Font& font) {
  LOGFONTW description{};
  description.lfHeight = -font.height;
  description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const std::wstring face = ToWide(FaceFor(font.name));
  face.copy(description.lfFaceName, std::min(face.size(), std::size(description.lfFaceName) - 1));
  UniqueFont created(CreateFontIndirectW(&description));
  if (!created) throw std::runtime_error("cannot create the font " + std::string(font.name));
  return created;
}
