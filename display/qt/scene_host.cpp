#include "display/qt/scene_host.h"

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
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

// A QTimer counts in whole milliseconds: rounded up, it wakes no earlier than the tick is due.
std::chrono::milliseconds Until(std::int64_t due, std::int64_t now) {
  return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(std::max<std::int64_t>(due - now, 0)));
}

}  // namespace

SceneHost::SceneHost(Window& window, const Scene::Items& items, Clock& clock, RandomSource& random,
                     std::function<void()> after_each, const Jumps& jumps)
    : scene_(window, items, clock, random, jumps), clock_(clock), after_each_(std::move(after_each)) {}

void SceneHost::Start(QObject& owner, std::span<const TimerLayout> timers) {
  owner_ = &owner;
  schedule_.emplace(timers, clock_.Microseconds());
  timer_ = new QTimer(&owner);
  timer_->setTimerType(Qt::PreciseTimer);
  timer_->setSingleShot(true);
  QObject::connect(timer_, &QTimer::timeout, &owner, [this] { Wake(); });
  if (!WaitForNext()) throw std::runtime_error(kNotEnoughTimers);
  scene_.StartUp();
}

void SceneHost::Stop() {
  stopped_ = true;
  if (timer_) timer_->stop();
}

void SceneHost::Hold() {
  if (!schedule_) return;
  schedule_->Hold(clock_.Microseconds());
  if (timer_) timer_->stop();
}

void SceneHost::Resume() {
  if (!schedule_ || !schedule_->held()) return;
  schedule_->Resume(clock_.Microseconds());
  if (!stopped_) WaitForNext();
}

// A handler may hold or stop the scene: the ticks after it wait.
void SceneHost::Wake() {
  const std::int64_t now = clock_.Microseconds();
  while (!stopped_) {
    const auto handler = schedule_->TakeDue(now);
    if (!handler) break;
    Run(*handler);
  }
  if (!stopped_) WaitForNext();
}

// Qt hands out timer ids from 1; a timer it could not register gets none.
bool SceneHost::WaitForNext() {
  const auto due = schedule_->NextDue();
  if (!due || !timer_) return true;
  timer_->start(Until(*due, clock_.Microseconds()));
  return timer_->timerId() > 0;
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
