#pragma once

#include <string_view>

// A text item on the window: a position relative to the window's top-left corner (never clamped,
// negative allowed) and a one-line caption whose box always fits it.
class Item {
 public:
  virtual ~Item() = default;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  // Measures the box again, keeping Left and Top. Setting the caption the item already has
  // changes nothing, so the fast tick may set the clock text every time.
  virtual void SetCaption(std::string_view caption) = 0;
};
