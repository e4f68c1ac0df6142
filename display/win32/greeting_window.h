#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <span>

#include "display/win32/screen_saver_input.h"
#include "display/win32/text_item.h"
#include "display/win32/waitable_timer.h"
#include "display/win32/window_class.h"
#include "scene/scale.h"
#include "scene/scene.h"
#include "scene/schedule.h"
#include "scene/timers.h"

// Where the greeting's window shows, and what besides the scene ends it.
struct Presentation {
  enum Kind {
    // A topmost popup over its monitor.
    kGreeting,
    // A topmost popup over every monitor, ended by any input (ScreenSaverInput) or by another
    // program taking the activation.
    kScreenSaver,
    // A child window that fills `parent`'s client area and follows its size; it leaves input and the
    // pointer alone and ends when the parent goes, which takes the child with it.
    kPreview,
  };
  Kind kind = kGreeting;
  HWND parent = nullptr;

  // A preview whose parent no longer exists: the settings dialog that held it has ended it, even if
  // the window has not been told yet or was never made.
  bool ParentGone() const { return kind == kPreview && !IsWindow(parent); }
};

// The greeting's one window: a borderless window, sky blue, one TextItem per item, and one waitable
// timer for the next tick the scene's schedule has due. It reports clicks and ticks to the scene,
// which decides what they mean.
class GreetingWindow final : public Window {
 public:
  // Creates the window and the items in the layout scaled to the monitor's pixel density, and a
  // preview in miniature (scene/scale.h), then the timers (which start counting), then runs the
  // scene's start-up. Throws std::runtime_error when the timers cannot be had.
  GreetingWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers,
                 Presentation presentation = {});

  // Shows the window as start-up left it.
  void Show();
  // Runs the message loop and the timers until the program ends; returns its exit status. Throws
  // std::system_error if Windows cannot wait for them or set the timer again.
  int RunLoop();

  int Width() const override;
  int Height() const override;
  void KeepAboveOthers() override;
  void FillScreen() override;
  void HidePointer() override;
  void EndProgram(int status) override;

  HWND handle() const { return window_.get(); }

 private:
  static constexpr const wchar_t* kClassName = L"NewYearGreeting";
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static UniqueWindow CreateMainWindow(GreetingWindow* self, const Presentation& presentation);

  LRESULT Answer(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Runs every tick due, then sets the timer for the next.
  void Wake();
  void Run(void (Scene::*handler)());
  void Guarded(const std::function<void()>& action);
  RECT AreaToCover() const;
  void Cover();
  void FollowParent();
  void FollowDpi(int dpi);

  const Presentation presentation_;
  ScreenSaverInput screen_saver_input_;
  WindowClass window_class_;
  WindowClass item_class_;
  bool fills_screen_ = false;
  bool pointer_hidden_ = false;
  bool left_pressed_ = false;
  HWND error_box_ = nullptr;
  UniqueWindow window_;
  const SceneScale scale_;
  std::array<std::unique_ptr<TextItem>, kItemCount> items_;
  Clock& clock_;
  WaitableTimer timer_;
  Schedule schedule_;
  Scene scene_;
};
