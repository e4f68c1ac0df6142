#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QSize>
#include <array>
#include <memory>
#include <span>

#include "display/qt/scene_host.h"
#include "display/wayland/output_scale.h"
#include "display/wayland/sky.h"
#include "display/wayland/wayland_item.h"

class WaylandConnection;

// The greeting in the Wayland room: a sky surface over one output, which the compositor composites,
// with one subsurface per item that it moves by itself. Nothing is drawn in the client after
// start-up but a changed caption; each tick ends with one commit of the sky, which applies every
// move the tick made.
//
// The sky stands on the overlay layer where the compositor offers layers, else it is a full-screen
// window (sky_shell.h). It covers the output the compositor puts it on, follows that output's size
// and scale, and where the output goes it covers another once there is one.
class WaylandWindow final : public Window {
 public:
  // Asks for the sky and waits for its size, then creates the items at the output's density, then
  // the timers (which start counting), then runs the scene's start-up. Throws std::runtime_error
  // when a timer cannot be started or the connection breaks before the sky has a size.
  WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland);
  ~WaylandWindow() override;
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // Shows the sky and the items as start-up left them, at once.
  void Show();

  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  // The sky's shell already keeps it above what the desktop lets it, over the whole output.
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override { pointer_hidden_ = true; }
  void EndProgram(int status) override;

 private:
  void MakeSky();
  void Configured(QSize surface_size);
  void Withdrawn();
  void Rescaled(int in_120ths);
  void ShowSky();
  void Commit();
  void PointerEntered(wl_pointer* pointer, std::uint32_t serial, wl_surface* surface);
  void Button(std::uint32_t button, bool pressed);

  WaylandConnection& wayland_;
  OutputScale scale_;
  QSize surface_size_;  // the sky's, in surface coordinates
  QSize size_;          // the same in device pixels, which the scene reads
  std::unique_ptr<Sky> sky_;
  bool configured_ = false;
  bool shown_ = false;
  bool pointer_hidden_ = false;
  wl_surface* pointer_over_ = nullptr;
  std::array<std::unique_ptr<WaylandItem>, kItemCount> items_;
  QObject timers_owner_;
  std::unique_ptr<SceneHost> host_;
};
