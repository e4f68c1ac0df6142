#pragma once

#include <QLabel>
#include <string>

#include "base/item.h"
#include "scene/layout.h"

// One text item: an opaque box in the window's colour, exactly the size of its one-line caption.
// Opaque boxes let Qt move an item by copying its pixels instead of drawing its text again.
class LabelItem final : public QLabel, public Item {
 public:
  LabelItem(const ItemLayout& layout, QWidget* window);

  int Left() const override { return x(); }
  int Top() const override { return y(); }
  void SetLeft(int left) override { move(left, y()); }
  void SetTop(int top) override { move(x(), top); }
  void SetCaption(std::string_view caption) override;

 private:
  std::string caption_;
};
