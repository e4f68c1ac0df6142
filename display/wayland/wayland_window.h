#pragma once

#include <wayland-client.h>

#include <QObject>
#include <QSize>
#include <QTimer>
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
  // The compositor closed the sky, as it does when its output goes. The sky is destroyed after that
  // event is handled, never in it, as its handler is the sky's.
  std::function<void()> closed;
};

// The scene in the Wayland room: a sky surface over one output, which the compositor composites,
// with one subsurface per item that it moves by itself. The scene's timers only change the items'
// state; the compositor paces what is sent. Each commit of the sky asks for a frame callback, and
// the next commit waits for it: then one write sends every item's latest move and caption and the
// sky's one commit. While no callback comes, as while the output is off, nothing is sent at all,
// and once one is long overdue the scene itself is held until it comes.
// The sky follows its output's size and scale. What the pointer and keyboard do there, and what
// becomes of the scene when its sky goes, is its mode's.
class WaylandWindow final : public Window {
 public:
  // Asks for the sky; the scene is made once the sky's first configure tells its size, from the
  // event loop: the items at the output's density, then the timers (which start counting), then
  // the scene's start-up. Throws std::runtime_error when the sky's buffer cannot be had.
  WaylandWindow(Clock& clock, RandomSource& random, std::span<const TimerLayout> timers, WaylandConnection& wayland,
                SkyPlace place);
  ~WaylandWindow() override;
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // Shows the sky and the items as start-up left them, at once, from the sky's first configure.
  void Show();
  // The sky goes, and the items' surfaces with it; the scene goes on in the size it had.
  void LeaveSky();
  // The sky there is goes, and a new one is asked for where the place says, as after the compositor
  // closed the last. The scene goes on in the size it had until the new sky's first configure.
  // Throws std::runtime_error when the new sky's buffer cannot be had.
  void MakeSkyAgain();
  bool Stands() const { return sky_ != nullptr; }
  // Whether the sky is on no output any more, though it went onto one.
  bool OnNoOutput() const { return sky_ && sky_->OnNoOutput(); }
  // Hears the scale of the output the sky stands on again, which may have changed.
  void FollowOutputScale();
  bool IsSky(const wl_surface* surface) const { return sky_ && surface == sky_->surface(); }
  // Whether an item stands at `at`, a point of the sky in surface coordinates, as the items stand now.
  bool ItemStandsAt(QPointF at) const;
  // A mouse button went down or up on the bare sky.
  void Pressed(Qt::MouseButton button);
  void Released(Qt::MouseButton button);
  bool HidesPointer() const { return pointer_hidden_; }

  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  // The sky's shell already keeps it above what the desktop lets it, over the whole output.
  void KeepAboveOthers() override {}
  void FillScreen() override {}
  void HidePointer() override { pointer_hidden_ = true; }
  void EndProgram(int status) override;

 private:
  void MakeSky();
  void MakeScene();
  void Configured(QSize surface_size);
  void Rescaled(int in_120ths);
  void ShowSky();
  // The scene changed: sent at once where the compositor awaits a commit, else with the next frame.
  void Changed();
  void Frame();
  void SendFrame();

  Clock& clock_;
  RandomSource& random_;
  std::span<const TimerLayout> timers_;
  WaylandConnection& wayland_;
  SkyPlace place_;
  OutputScale scale_;
  QSize surface_size_;  // the sky's, in surface coordinates
  QSize size_;          // the same in device pixels, which the scene reads
  std::unique_ptr<Sky> sky_;
  bool configured_ = false;
  bool shown_ = false;
  bool changed_ = false;  // since the last commit
  QTimer unseen_;         // runs from a commit until its frame callback comes
  bool pointer_hidden_ = false;
  std::array<std::unique_ptr<WaylandItem>, kItemCount> items_;
  QObject timers_owner_;
  std::unique_ptr<SceneHost> host_;
};
