#pragma once

#include <xcb/xcb.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWindow>
#include <string>

#include "base/item.h"
#include "scene/layout.h"

// One text item as a child window of the greeting's, which the X server moves and repaints by
// itself. The caption is drawn once per change into the window's background pixmap; a move is one
// ConfigureWindow request, after which the server paints the uncovered strip from the window
// below and the item from its pixmap. The client hears nothing of a move.
class X11Item final : public QWindow, public Item {
 public:
  X11Item(const ItemLayout& layout, QWindow& window);
  ~X11Item() override;

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetCaption(std::string_view caption) override;

  // Makes the item's X window where the item stands now, with its caption, above the items shown
  // before it: X stacks a new window above its siblings, so the order of showing is the order of
  // stacking. Until then moves and captions are only noted.
  void Show();

  // From now on the server tells the item only of clicks, which it keeps from the window below, and
  // no longer of its moves and of every strip it uncovers.
  void ListenToClicksOnly();

 private:
  QImage Drawn() const;
  void Configure(std::uint16_t field, int value);
  void SetBackground(const QImage& image);

  xcb_connection_t* connection_;
  xcb_window_t id_ = XCB_NONE;
  xcb_gcontext_t gc_ = XCB_NONE;
  QFont font_;
  QColor colour_;
  int left_, top_;
  std::string caption_;
};
