#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <span>

#include "scene/schedule.h"
#include "scene/timers.h"

class QMessageBox;

// What every Qt room does with the scene once the window and its items exist: drives it by the
// core's schedule (scene/schedule.h), with one precise QTimer that wakes for the next tick due,
// makes a left press and release on the bare background the background click, and runs each
// handler so that an exception is reported and the message loop goes on.
class SceneHost {
 public:
  // `after_each` runs after every handler, for a room that sends what the handler changed itself;
  // `jumps` are the scene's scale's, for a scene in a preview.
  SceneHost(Window& window, const Scene::Items& items, Clock& clock, RandomSource& random,
            std::function<void()> after_each = {}, const Jumps& jumps = kFullSizeJumps);

  // Starts the timers, the QTimer a child of `owner` (the room's window, which error boxes stay
  // above), then runs the scene's start-up. The timers count from here, but tick only once the loop
  // runs. Throws std::runtime_error("Not enough timers available"), before the start-up, when the
  // timer cannot be started.
  void Start(QObject& owner, std::span<const TimerLayout> timers);
  // Stops the timers, where the scene has nothing left to show in: no handler runs after this, even
  // while the message loop finishes its round before it ends.
  void Stop();
  // While the screen is off nobody sees the scene: its timers are held, so no item moves and no
  // caption is drawn. On Resume each goes on with the time it had left, and the scene from where it
  // stands, the crawler at its pace. Nothing resumes after Stop.
  void Hold();
  void Resume();

  // A mouse button went down or up on the bare background.
  void Pressed(Qt::MouseButton button);
  void Released(Qt::MouseButton button);

 private:
  // Runs every tick due, then waits for the next.
  void Wake();
  // The timer set for the next tick due; false where Qt refuses it.
  bool WaitForNext();
  void Run(void (Scene::*handler)());

  Scene scene_;
  Clock& clock_;
  std::function<void()> after_each_;
  QObject* owner_ = nullptr;
  std::optional<Schedule> schedule_;
  QPointer<QTimer> timer_;  // a child of owner_
  QPointer<QMessageBox> error_box_;
  bool left_pressed_ = false;
  bool stopped_ = false;
};
