/*
 * Reads the primary screen's density, and passes one screen's geometry to a callback through a
 * single size connection that moves along with the screen.
 */
#include "display/qt/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "scene/layout.h"

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInch()) : kLayoutDpi;
}

ScreenFollower::ScreenFollower(QWindow& window, std::function<void(const QRect&)> cover)
    : cover_(std::move(cover)) {
  connect(&window, &QWindow::screenChanged, this, &ScreenFollower::Follow);
  // The signal tells only of later changes, so the present screen is followed here and `cover` can
  // run before the constructor returns.
  Follow(window.screen());
}

ScreenFollower::ScreenFollower(std::function<void(const QRect&)> cover) : cover_(std::move(cover)) {
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &ScreenFollower::Follow);
  Follow(QGuiApplication::primaryScreen());
}

void ScreenFollower::Follow(QScreen* screen) {
  // Comes before the null check, so the screen left behind no longer calls `cover_`.
  disconnect(size_changes_);
  if (screen == nullptr) return;
  size_changes_ = connect(screen, &QScreen::geometryChanged, this, [this](const QRect& geometry) { cover_(geometry); });
  cover_(screen->geometry());
}
