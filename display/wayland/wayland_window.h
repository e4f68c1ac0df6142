#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <span>

#include "display/qt/scene_host.h"
#include "display/wayland/output_scale.h"
#include "display/wayland/sky.h"
#include "display/wayland/wayland_item.h"

class WaylandConnection;

// Where a scene's sky stands, as the mode that shows the scene (own_sky.h, saver_skies.h) has it.
struct SkyPlace {
  // The shell that shows the sky, on the output it stands on.
  SkyRole role;
  // The output's scale as far as it is known, until the compositor tells the sky's.
  OutputScale scale;
  // The output's size in surface coordinates as far as it is known, until the sky's first configure.
  QSize size;
  // What of the items takes the pointer (wl_surface.set_input_region): nullptr for all of them, so
  // that a press on a text is not on the sky; an empty region for none, so that the pointer is
  // over the sky wherever it is.
  wl_region* item_input;
  // The compositor took the sky away, as it does when its output goes. The sky is destroyed after
  // that event is handled, never in it, as its handler is the sky's.
  std::function<void()> withdrawn;
};

// The scene in the Wayland room: a sky surface over one output, which the compositor composites,
// with one subsurface per item that it moves by itself. Nothing is drawn in the client after
// start-up but a changed caption; each tick ends with one commit of the sky, which applies every
// move the tick made. The sky follows its output's size and scale. What the pointer and keyboard do
// there, and what becomes of the scene when its sky goes, is its mode's.
class WaylandWindow final : public Window {
 public:
  // Asks for the sky and waits for its size, then creates the items at the output's density, then
  // the timers (which start counting), then runs the scene's start-up. Throws std::runtime_error
  // when a timer cannot be started or the connection breaks before the sky has a size.
  WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland,
                SkyPlace place);
  ~WaylandWindow() override;
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // Shows the sky and the items as start-up left them, at once.
  void Show();
  // The sky goes, and the items' surfaces with it; the scene goes on in the size it had.
  void LeaveSky();
  // Asks for a sky again, where the place says, after the last one went.
  void StandAnew();
  bool Stands() const { return sky_ != nullptr; }
  // Whether the sky stands on no output any more, though it stood on one.
  bool Stranded() const { return sky_ && sky_->Stranded(); }
  // Hears the scale of the output the sky stands on again, which may have changed.
  void FollowOutputScale();
  bool IsSky(const wl_surface* surface) const { return sky_ && surface == sky_->surface(); }
  // A mouse button went down or up on the bare sky.
  void Pressed(Qt::MouseButton button) { host_->Pressed(button); }
  void Released(Qt::MouseButton button) { host_->Released(button); }
  bool HidesPointer() const { return pointer_hidden_; }

  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  // The sky's shell already keeps it above what the desktop lets it, over the whole output.
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override { pointer_hidden_ = true; }
  void EndProgram(int status) override;

 private:
  void Configured(QSize surface_size);
  void Rescaled(int in_120ths);
  void ShowSky();
  void Commit();

  WaylandConnection& wayland_;
  SkyPlace place_;
  OutputScale scale_;
  QSize surface_size_;  // the sky's, in surface coordinates
  QSize size_;          // the same in device pixels, which the scene reads
  std::unique_ptr<Sky> sky_;
  bool configured_ = false;
  bool withdrawn_ = false;  // the compositor took the sky away before or after its configure
  bool shown_ = false;
  bool pointer_hidden_ = false;
  std::array<std::unique_ptr<WaylandItem>, kItemCount> items_;
  QObject timers_owner_;
  std::unique_ptr<SceneHost> host_;
};
