#pragma once

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <functional>

class QScreen;
class QWindow;

// The screen the greeting covers.

// The primary screen's logical dots per inch, which the layout is scaled by: on X11 the desktop's
// Xft.dpi, 96 where it sets none. Qt's own scaling is off, so this is the desktop's real setting.
int ScreenDpi();

// Calls `cover` with the geometry of the screen `window` is on now, whenever that screen changes
// size and whenever the window moves to another screen. Qt replaces a screen whose output is
// switched off and on again, so following the screen the window started on is not enough.
class ScreenFollower final : public QObject {
 public:
  ScreenFollower(QWindow& window, std::function<void(const QRect&)> cover);
  // The same for a window Qt does not know, which covers the primary screen.
  explicit ScreenFollower(std::function<void(const QRect&)> cover);

 private:
  void Follow(QScreen* screen);

  std::function<void(const QRect&)> cover_;
  QMetaObject::Connection size_changes_;
};
