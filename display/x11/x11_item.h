#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <string>

#include "base/item.h"
#include "display/x11/x11_screen.h"
#include "scene/layout.h"

// One text item as a child window of the greeting's, which the X server moves and repaints by
// itself. The caption is drawn once per change into the window's background pixmap; a move is one
// ConfigureWindow request, after which the server paints the uncovered strip from the window
// below and the item from its pixmap. The client hears nothing of a move.
class X11Item final : public Item {
 public:
  explicit X11Item(const ItemLayout& layout);
  ~X11Item() override;
  X11Item(const X11Item&) = delete;
  X11Item& operator=(const X11Item&) = delete;

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetCaption(std::string_view caption) override;

  // Makes the item's X window inside `parent`, in the parent's visual, where the item stands now,
  // with its caption, above the items shown before it: X stacks a new window above its siblings, so
  // the order of showing is the order of stacking. Until then moves and captions are only noted. A
  // window made before stays in its old parent and goes with it. An item that takes clicks keeps
  // them from the window below; one that does not lets them through to it.
  void ShowIn(xcb_window_t parent, const X11Visual& visual, bool takes_clicks);

  // The item's X window, XCB_NONE before it shows, and the size of its box.
  xcb_window_t id() const { return id_; }
  QSize size() const { return size_; }

 private:
  QImage Drawn() const;
  void Configure(std::uint16_t fields, std::initializer_list<std::uint32_t> values);
  void SetBackground(const QImage& image);
  void FreeGc();

  xcb_connection_t* connection_;
  xcb_window_t id_ = XCB_NONE;
  xcb_gcontext_t gc_ = XCB_NONE;
  std::uint8_t depth_ = 0;
  QFont font_;
  QColor colour_;
  int left_, top_;
  QSize size_;
  std::string caption_;
};
