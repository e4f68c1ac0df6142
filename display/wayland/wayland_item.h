#pragma once

#include <wayland-client.h>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <memory>
#include <string>

#include "base/item.h"
#include "display/wayland/output_scale.h"
#include "display/wayland/shm_buffer.h"
#include "scene/layout.h"
#include "viewporter-client-protocol.h"

class WaylandConnection;

// What an item stands on: the sky's size in device pixels and the output's scale, both the
// window's, which the item reads whenever it places or draws itself; and what of it takes the
// pointer (nullptr: all of it).
struct ItemGround {
  const QSize& size;
  const OutputScale& scale;
  wl_region* input;
};

// One text item as a subsurface of the sky, which the compositor moves and composites by itself.
// The caption is drawn once per change into a buffer of the item's own; a move is one set_position
// request, which the sky's next commit applies together with every other move of the tick.
//
// The subsurface never reaches past the sky: of an item that lies partly off it, the viewport shows
// only the part on it, and one wholly off it has no picture. A compositor may take a window's
// subsurfaces for part of the window, as Weston does when it centres a full-screen window.
class WaylandItem final : public Item {
 public:
  WaylandItem(WaylandConnection& wayland, const ItemLayout& layout, ItemGround ground);
  ~WaylandItem() override;
  WaylandItem(const WaylandItem&) = delete;
  WaylandItem& operator=(const WaylandItem&) = delete;

  int Left() const override { return left_; }
  // Where the item stands on the sky, in device pixels; it may reach past the sky's edges.
  QRect Box() const { return {left_, top_, size_.width(), size_.height()}; }
  int Top() const override { return top_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetCaption(std::string_view caption) override;

  // Makes the item's surface a subsurface of `sky`, where the item stands now, with its caption,
  // above the items shown before it: a new subsurface goes on top of its siblings, so the order of
  // showing is the order of stacking. Until then moves and captions are only noted. A surface
  // shown before goes first.
  void ShowIn(wl_surface* sky);
  // Lets the surface go, as before the sky it stands on goes.
  void Hide();
  // Places the item anew on a sky of another size.
  void FollowSky();
  // Draws the caption again at the output's scale, which has changed, and places it anew.
  void FollowScale();

 private:
  void Draw();
  void Place();
  void ShowPart(const QRect& part);

  WaylandConnection& wayland_;
  const ItemLayout layout_;  // at the layout's own density
  ItemGround ground_;
  QFont font_;
  QColor colour_;
  int left_, top_;
  std::string caption_;
  QSize size_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  std::unique_ptr<ShmBuffer> picture_;
  QRect shown_part_;            // of the picture, in its own pixels; empty where none shows
  bool picture_attached_ = false;  // picture_ is the one the surface has, or will have once it shows
  bool surface_shows_ = false;     // the surface has a picture at all
};
