#pragma once

// The greeting's one window, as the scene sees it.
class Window {
 public:
  virtual ~Window() = default;

  // Always the current size in device pixels: the screen may change while the greeting runs.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Keeps the window above every window that is not itself kept on top.
  virtual void KeepAboveOthers() = 0;
  // Makes the window cover the whole screen when it is shown, or at once if it already is.
  virtual void FillScreen() = 0;
  virtual void HidePointer() = 0;
  // Leaves the message loop with this status; the window and its items are released on the way out.
  virtual void EndProgram(int status) = 0;
};
