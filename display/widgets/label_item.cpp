#include "display/widgets/label_item.h"

#include "display/qt/caption_box.h"
#include "display/qt/look.h"

LabelItem::LabelItem(const ItemLayout& layout, QWidget* window) : QLabel(window) {
  setObjectName(QString::fromUtf8(layout.name));
  setTextFormat(Qt::PlainText);
  // The text's origin sits where every room draws it: on the box's left edge, one ascent down.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFont(ToQFont(layout.font));
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, ToQColor(layout.colour));
  setPalette(colours);
  setAutoFillBackground(true);
  // A click on an item stops here: only a click on the bare background reaches the window.
  setAttribute(Qt::WA_NoMousePropagation);
  move(layout.left, layout.top);
  SetCaption(layout.caption);
}

// The clock sets its text a hundred times a second; only a real change costs a repaint.
void LabelItem::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  const QString text = QString::fromUtf8(caption);
  setText(text);
  resize(CaptionBox(fontMetrics(), text));
}
