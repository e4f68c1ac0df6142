#pragma once

#include <windows.h>

#include <string>

#include "base/item.h"
#include "display/win32/look.h"
#include "display/win32/window_class.h"
#include "scene/layout.h"

// One text item: a child window of the greeting's, an opaque box in the window's colour exactly the
// size of its one-line caption. Windows moves a child window by copying its pixels and repaints only
// what the move uncovers, so moving an item never draws its text again, and the window's own
// background fills whatever it leaves.
class TextItem final : public Item {
 public:
  static constexpr const wchar_t* kClassName = L"NewYearGreetingItem";
  static LRESULT CALLBACK Procedure(HWND item, UINT message, WPARAM wparam, LPARAM lparam);

  // Creates the item's window above every item made before it, in the layout's font scaled to `dpi`.
  TextItem(const ItemLayout& layout, HWND window, int dpi);
  // The same where the item shows as `shown`, the layout as the scene's scale puts it, as in a preview.
  TextItem(const ItemLayout& layout, const ItemLayout& shown, HWND window);

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetCaption(std::string_view caption) override;

  // Takes the font at a new pixel density and measures the box again; the item keeps its place.
  void FollowDpi(int dpi);

  HWND handle() const { return window_.get(); }

 private:
  void Move();
  void FitBox();
  void Paint();

  const ItemLayout layout_;  // at kLayoutDpi
  const COLORREF ink_, paper_;
  UniqueFont font_;
  int left_, top_;
  std::string caption_;
  std::wstring text_;
  UniqueWindow window_;  // last: it may ask for the members above as soon as it exists
};
