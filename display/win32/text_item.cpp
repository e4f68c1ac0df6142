#include "display/win32/text_item.h"

#include <stdexcept>

#include "display/win32/text.h"

LRESULT CALLBACK TextItem::Procedure(HWND item, UINT message, WPARAM wparam, LPARAM lparam) {
  TextItem* self = OwnerOf<TextItem>(item, message, lparam);
  if (self != nullptr) {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // painting fills the whole box
      case WM_PAINT:
        self->Paint();
        return 0;
    }
  }
  // Clicks end here: an item has no use for them, and only a click on the bare background reaches
  // the window.
  return DefWindowProcW(item, message, wparam, lparam);
}

TextItem::TextItem(const ItemLayout& layout, HWND window, int dpi)
    : TextItem(layout, ScaledFor(layout, dpi), window) {}

TextItem::TextItem(const ItemLayout& layout, const ItemLayout& shown, HWND window)
    : layout_(layout),
      ink_(ToColorRef(layout.colour)),
      paper_(ToColorRef(kWindow.colour)),
      font_(CreateItemFont(shown.font)),
      left_(shown.left),
      top_(shown.top),
      window_(CreateWindowExW(0, kClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, left_, top_, 0, 0,
                              window, nullptr, GetModuleHandleW(nullptr), this)) {
  if (!window_) throw std::runtime_error("cannot create the window of the " + std::string(layout.name));
  SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetCaption(layout.caption);
}

void TextItem::SetLeft(int left) {
  left_ = left;
  Move();
}

void TextItem::SetTop(int top) {
  top_ = top;
  Move();
}

void TextItem::Move() {
  SetWindowPos(handle(), nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The clock sets its text a hundred times a second; only a real change costs a repaint. The window
// keeps the caption as its text too, where accessibility tools read it.
void TextItem::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  text_ = ToWide(caption);
  SetWindowTextW(handle(), text_.c_str());
  FitBox();
}

void TextItem::FollowDpi(int dpi) {
  font_ = CreateItemFont(ScaledFor(layout_, dpi).font);
  FitBox();
}

void TextItem::FitBox() {
  const HDC context = GetDC(handle());
  SelectObject(context, font_.get());
  SIZE box{};
  GetTextExtentPoint32W(context, text_.data(), static_cast<int>(text_.size()), &box);
  ReleaseDC(handle(), context);
  SetWindowPos(handle(), nullptr, 0, 0, box.cx, box.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(handle(), nullptr, FALSE);
}

// One call fills the box in the window's colour and draws the caption on it, so nothing flickers.
void TextItem::Paint() {
  PAINTSTRUCT paint;
  const HDC context = BeginPaint(handle(), &paint);
  RECT box;
  GetClientRect(handle(), &box);
  SelectObject(context, font_.get());
  SetTextColor(context, ink_);
  SetBkColor(context, paper_);
  ExtTextOutW(context, 0, 0, ETO_OPAQUE, &box, text_.data(), static_cast<UINT>(text_.size()), nullptr);
  EndPaint(handle(), &paint);
}
