#include "display/wayland/wayland_item.h"

#include <algorithm>

#include "display/qt/caption_box.h"
#include "display/qt/look.h"
#include "display/wayland/wayland_connection.h"

WaylandItem::WaylandItem(WaylandConnection& wayland, const ItemLayout& layout, const OutputScale& scale)
    : wayland_(wayland),
      layout_(layout),
      scale_(scale),
      font_(ToQFont(ScaledFor(layout, scale.Dpi()).font)),
      colour_(ToQColor(layout.colour)),
      left_(ScaledFor(layout, scale.Dpi()).left),
      top_(ScaledFor(layout, scale.Dpi()).top),
      caption_(layout.caption) {}

WaylandItem::~WaylandItem() { Hide(); }

void WaylandItem::ShowIn(wl_surface* sky) {
  Hide();
  surface_ = wl_compositor_create_surface(wayland_.compositor());
  subsurface_ = wl_subcompositor_get_subsurface(wayland_.subcompositor(), surface_, sky);
  viewport_ = wp_viewporter_get_viewport(wayland_.viewporter(), surface_);
  Place();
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

void WaylandItem::FollowScale() {
  font_ = ToQFont(ScaledFor(layout_, scale_.Dpi()).font);
  Place();
  Draw();
}

void WaylandItem::Place() {
  if (subsurface_ != nullptr) wl_subsurface_set_position(subsurface_, scale_.ToSurface(left_), scale_.ToSurface(top_));
}

// A new buffer each time, as the compositor may still be reading the one on screen. The picture has
// the output's own pixels; where the output is scaled, the viewport sizes the surface to match.
void WaylandItem::Draw() {
  const QString text = QString::fromUtf8(caption_);
  size_ = CaptionPictureSize(font_, text);
  if (surface_ == nullptr) return;
  auto picture = std::make_unique<ShmBuffer>(wayland_.shm(), size_);
  DrawCaption(picture->image(), font_, colour_, text);
  wl_surface_attach(surface_, picture->buffer(), 0, 0);
  picture->Attached();
  wl_surface_damage_buffer(surface_, 0, 0, size_.width(), size_.height());
  if (scale_.IsOne())
    wp_viewport_set_destination(viewport_, -1, -1);
  else
    wp_viewport_set_destination(viewport_, std::max(1, scale_.ToSurface(size_.width())),
                                std::max(1, scale_.ToSurface(size_.height())));
  // The item's surface is synchronized with the sky: this shows with the sky's next commit.
  wl_surface_commit(surface_);
  ShmBuffer::Retire(std::move(picture_));
  picture_ = std::move(picture);
}
