#include "display/wayland/wayland_item.h"

#include <algorithm>

#include "display/qt/caption_box.h"
#include "display/qt/look.h"
#include "display/wayland/wayland_connection.h"

WaylandItem::WaylandItem(WaylandConnection& wayland, const ItemLayout& layout, ItemGround ground)
    : wayland_(wayland),
      layout_(layout),
      ground_(ground),
      font_(ToQFont(ScaledFor(layout, ground.scale.Dpi()).font)),
      colour_(ToQColor(layout.colour)),
      left_(ScaledFor(layout, ground.scale.Dpi()).left),
      top_(ScaledFor(layout, ground.scale.Dpi()).top),
      caption_(layout.caption) {}

WaylandItem::~WaylandItem() { Hide(); }

void WaylandItem::ShowIn(wl_surface* sky) {
  Hide();
  surface_ = wl_compositor_create_surface(wayland_.compositor());
  subsurface_ = wl_subcompositor_get_subsurface(wayland_.subcompositor(), surface_, sky);
  viewport_ = wp_viewporter_get_viewport(wayland_.viewporter(), surface_);
  wl_surface_set_input_region(surface_, ground_.input);
  Draw();
}

void WaylandItem::Hide() {
  if (surface_ == nullptr) return;
  wp_viewport_destroy(viewport_);
  wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
  ShmBuffer::Retire(std::move(picture_));
  surface_ = nullptr;
  subsurface_ = nullptr;
  viewport_ = nullptr;
  shown_part_ = QRect();
  surface_shows_ = false;
}

void WaylandItem::SetLeft(int left) {
  left_ = left;
  Place();
}

void WaylandItem::SetTop(int top) {
  top_ = top;
  Place();
}

// The clock sets its text a hundred times a second; only a real change is drawn.
void WaylandItem::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Draw();
}

void WaylandItem::FollowSky() { Place(); }

void WaylandItem::FollowScale() {
  font_ = ToQFont(ScaledFor(layout_, ground_.scale.Dpi()).font);
  Draw();
}

// A new buffer each time, as the compositor may still be reading the one on screen. The picture has
// the output's own pixels; where the output is scaled, the viewport sizes the surface to match.
void WaylandItem::Draw() {
  const QString text = QString::fromUtf8(caption_);
  size_ = CaptionPictureSize(font_, text);
  if (surface_ == nullptr) return;
  auto picture = std::make_unique<ShmBuffer>(wayland_.shm(), size_);
  DrawCaption(picture->image(), font_, colour_, text);
  ShmBuffer::Retire(std::move(picture_));
  picture_ = std::move(picture);
  picture_attached_ = false;
  Place();
}

// The move itself is the subsurface's, which the sky's commit applies; only a change of the part
// shown is the item's own, committed to wait for the sky's commit too.
void WaylandItem::Place() {
  if (subsurface_ == nullptr) return;
  const QRect box(left_, top_, size_.width(), size_.height());
  const QRect on_sky = box.intersected(QRect({0, 0}, ground_.size));
  const OutputScale& scale = ground_.scale;
  if (!on_sky.isEmpty()) wl_subsurface_set_position(subsurface_, scale.ToSurface(on_sky.x()), scale.ToSurface(on_sky.y()));
  ShowPart(on_sky.translated(-box.topLeft()));
}

void WaylandItem::ShowPart(const QRect& part) {
  if (part == shown_part_ && picture_attached_) return;
  shown_part_ = part;
  if (part.isEmpty()) {
    if (!surface_shows_) return;
    wl_surface_attach(surface_, nullptr, 0, 0);
    surface_shows_ = false;
  } else {
    if (!picture_attached_ || !surface_shows_) {
      wl_surface_attach(surface_, picture_->buffer(), 0, 0);
      picture_->Attached();
      wl_surface_damage_buffer(surface_, 0, 0, size_.width(), size_.height());
      picture_attached_ = surface_shows_ = true;
    }
    const OutputScale& scale = ground_.scale;
    if (part.size() == size_ && scale.IsOne()) {
      wp_viewport_set_source(viewport_, wl_fixed_from_int(-1), wl_fixed_from_int(-1), wl_fixed_from_int(-1),
                             wl_fixed_from_int(-1));
      wp_viewport_set_destination(viewport_, -1, -1);
    } else {
      wp_viewport_set_source(viewport_, wl_fixed_from_int(part.x()), wl_fixed_from_int(part.y()),
                             wl_fixed_from_int(part.width()), wl_fixed_from_int(part.height()));
      wp_viewport_set_destination(viewport_, std::max(1, scale.ToSurface(part.width())),
                                  std::max(1, scale.ToSurface(part.height())));
    }
  }
  // The item's surface is synchronized with the sky: this shows with the sky's next commit.
  wl_surface_commit(surface_);
}
