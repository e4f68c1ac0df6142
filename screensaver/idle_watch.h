#pragma once

// The rule of --idle, the greeting as an idle daemon of its own: it waits while the user works,
// starts the screensaver as a child process of its own when the desktop says the user has been idle,
// and waits again once that child has ended, whatever ended it: the input that ends a screensaver,
// a fault of its own, or a signal that killed it. The desktop saying idle again while the child shows
// changes nothing. Asked to end (SIGTERM), it ends the child first, if one shows, then itself with
// status 0. The desktop's idle signal going, as when the X server goes, ends it with status 1: the
// session it watched is over, and a desktop that came back would be another session, whose own
// start starts another watcher. Each room tells it what happens; it answers through the Deeds.
class IdleWatch {
 public:
  // What the watcher does in the world, as the rule asks.
  class Deeds {
   public:
    virtual ~Deeds() = default;
    // Starts the screensaver; its end, even a failed start, is told as SaverEnded.
    virtual void StartSaver() = 0;
    // Asks the screensaver that shows to end; its end is told as SaverEnded.
    virtual void EndSaver() = 0;
    // Ends the watcher with `status`.
    virtual void End(int status) = 0;
  };

  explicit IdleWatch(Deeds& deeds) : deeds_(deeds) {}

  // The desktop says the user has been idle for the time the watcher waits for.
  void Idle();
  // The screensaver the watcher started has ended, however it ended.
  void SaverEnded();
  // The watcher is asked to end.
  void EndAsked();
  // The desktop's idle signal is gone.
  void SourceGone();

 private:
  enum class State { kWaiting, kShowing, kEnding, kEnded };

  // Ends with `status`, once the screensaver, if one shows, has ended.
  void EndWith(int status);

  Deeds& deeds_;
  State state_ = State::kWaiting;
  int status_ = 0;
};
