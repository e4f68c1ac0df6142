#include "display/qt/scene_host.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "display/qt/error_report.h"

namespace {

// The room's window as the platform sees it, whether the room is a widget or a bare window.
QWindow* NativeWindowOf(QObject* owner) {
  if (auto* window = qobject_cast<QWindow*>(owner)) return window;
  if (auto* widget = qobject_cast<QWidget*>(owner)) return widget->windowHandle();
  return nullptr;
}

}  // namespace

SceneHost::SceneHost(Window& window, const Scene::Items& items, Clock& clock, RandomSource& random,
                     std::function<void()> after_each, const Jumps& jumps)
    : scene_(window, items, clock, random, jumps), after_each_(std::move(after_each)) {}

void SceneHost::Start(QObject& owner, std::span<const TimerLayout> timers) {
  owner_ = &owner;
  for (const TimerLayout& layout : timers) {
    auto* timer = timers_.emplace_back(new QTimer(&owner));
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &owner, [this, handler = layout.on_timer] { Run(handler); });
    timer->start(layout.interval_ms);
    // Qt hands out timer ids from 1; a timer it could not register gets none.
    if (timer->timerId() <= 0) throw std::runtime_error(kNotEnoughTimers);
  }
  scene_.StartUp();
}

void SceneHost::Stop() {
  stopped_ = true;
  for (QTimer* timer : timers_) timer->stop();
}

void SceneHost::Hold() {
  held_ = true;
  for (QTimer* timer : timers_) timer->stop();
}

void SceneHost::Resume() {
  if (!std::exchange(held_, false) || stopped_) return;
  for (QTimer* timer : timers_) timer->start();
}

void SceneHost::Pressed(Qt::MouseButton button) {
  if (button == Qt::LeftButton) left_pressed_ = true;
}

void SceneHost::Released(Qt::MouseButton button) {
  if (button == Qt::LeftButton && std::exchange(left_pressed_, false)) Run(&Scene::BackgroundClick);
}

// An exception must not unwind through Qt's event loop: it is reported and the loop goes on.
void SceneHost::Run(void (Scene::*handler)()) {
  try {
    (scene_.*handler)();
  } catch (const std::exception& error) {
    error_box_ = ShowError(NativeWindowOf(owner_), error_box_, QString::fromUtf8(error.what()));
  } catch (...) {
    error_box_ = ShowError(NativeWindowOf(owner_), error_box_, "Unknown error");
  }
  if (after_each_) after_each_();
}
