#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <span>
#include <vector>

#include "scene/timers.h"

class QMessageBox;
class QTimer;

// What every Qt room does with the scene once the window and its items exist: drives it with one
// precise QTimer per timer, makes a left press and release on the bare background the background
// click, and runs each handler so that an exception is reported and the message loop goes on.
class SceneHost {
 public:
  // `after_each` runs after every handler, for a room that sends what the handler changed itself;
  // `jumps` are the scene's scale's, for a scene in a preview.
  SceneHost(Window& window, const Scene::Items& items, Clock& clock, RandomSource& random,
            std::function<void()> after_each = {}, const Jumps& jumps = kFullSizeJumps);

  // Starts the timers, children of `owner` (the room's window, which error boxes stay above), then
  // runs the scene's start-up. The timers count from here, but tick only once the loop runs.
  // Throws std::runtime_error("Not enough timers available"), before the start-up, when a timer
  // cannot be started.
  void Start(QObject& owner, std::span<const TimerLayout> timers);
  // Stops the timers, where the scene has nothing left to show in: no handler runs after this, even
  // while the message loop finishes its round before it ends.
  void Stop();
  // While the screen is off nobody sees the scene: its timers are held, so no item moves and no
  // caption is drawn. Resume starts them afresh, and the scene goes on from where it stands, the
  // crawler at its pace. Nothing resumes after Stop.
  void Hold();
  void Resume();

  // A mouse button went down or up on the bare background.
  void Pressed(Qt::MouseButton button);
  void Released(Qt::MouseButton button);

 private:
  void Run(void (Scene::*handler)());

  Scene scene_;
  std::function<void()> after_each_;
  QObject* owner_ = nullptr;
  std::vector<QTimer*> timers_;  // children of owner_
  QPointer<QMessageBox> error_box_;
  bool left_pressed_ = false;
  bool held_ = false;
  bool stopped_ = false;
};
