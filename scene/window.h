#pragma once

enum class FormStyle { fsNormal, fsStayOnTop };
enum class WindowState { wsNormal, wsMaximized };

// The greeting's one window, as the handlers see it.
class Window {
 public:
  virtual ~Window() = default;

  // Always the current size: the screen may change while the greeting runs.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;

  virtual void SetFormStyle(FormStyle style) = 0;
  // Takes effect when the window is shown, or at once if it already is.
  virtual void SetWindowState(WindowState state) = 0;
  virtual void HidePointer() = 0;
  // Leaves the message loop with this status; the window and its items are released on the way out.
  virtual void EndProgram(int status) = 0;
};
