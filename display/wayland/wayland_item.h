#pragma once

#include <wayland-client.h>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QPoint>
#include <QSize>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/item.h"
#include "display/wayland/output_scale.h"
#include "display/wayland/shm_buffer.h"
#include "scene/layout.h"
#include "viewporter-client-protocol.h"

class WaylandConnection;

// What an item stands on: the sky's size in device pixels and the output's scale, both the
// window's, which the item reads whenever it places or draws itself.
struct ItemGround {
  const QSize& size;
  const OutputScale& scale;
};

// One text item as a subsurface of the sky, which the compositor moves and composites by itself.
// Moves and captions are only noted as the scene makes them; each frame of the sky sends the latest
// of them: a set_position request where the item moved, which the sky's commit applies together
// with every other move, and a caption drawn anew where it changed, into one of the item's two
// buffers that the compositor has released.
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
  // Where the item stands on the sky, in device pixels, as its latest picture; it may reach past the
  // sky's edges, and is empty before the item is first drawn.
  QRect Box() const;
  int Top() const override { return top_; }
  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetCaption(std::string_view caption) override;

  // Makes the item's surface a subsurface of `sky`, above the items shown before it: a new
  // subsurface goes on top of its siblings, so the order of showing is the order of stacking. The
  // next frame sends its place and caption. A surface shown before goes first.
  void ShowIn(wl_surface* sky);
  // Lets the surface and its buffers go, as before the sky it stands on goes.
  void Hide();
  // Draws the caption again at the output's scale, which has changed, with the next frame.
  void FollowScale();
  // Sends what changed since the last frame: the caption, the place on the sky and the part of the
  // picture that shows there. Throws std::runtime_error when a buffer cannot be had.
  void SendFrame();

 private:
  // Draws the caption into a released buffer; false while the compositor holds both.
  bool Draw();
  void ShowPart(const QRect& part);

  WaylandConnection& wayland_;
  const ItemLayout layout_;  // at the layout's own density
  ItemGround ground_;
  QFont font_;
  QColor colour_;
  int left_, top_;
  std::string caption_;
  bool caption_drawn_ = false;  // the picture holds caption_ in font_
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  // One the compositor may be reading and one to draw into; each made when first needed.
  std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
  ShmBuffer* picture_ = nullptr;   // the one with the latest caption
  std::optional<QPoint> position_;  // the last set_position, in surface coordinates
  QRect shown_part_;                // of the picture, in its own pixels; empty where none shows
  bool picture_attached_ = false;   // picture_ is the one the surface has
  bool surface_shows_ = false;      // the surface has a picture at all
};
