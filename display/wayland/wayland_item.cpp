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
  // The pointer goes through the item to the sky, which tells a text from the bare sky by where the
  // items stand at a press. The compositor keeps its own copy of the region.
  wl_region* none = wl_compositor_create_region(wayland_.compositor());
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
}

QRect WaylandItem::Box() const {
  if (picture_ == nullptr) return {};
  return {QPoint(left_, top_), picture_->image().size()};
}

// The buffers go after the surface: no surface of the compositor's shows them then, and its own
// copy of a picture is its to keep or drop.
void WaylandItem::Hide() {
  if (surface_ == nullptr) return;
  wp_viewport_destroy(viewport_);
  wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
  for (auto& buffer : buffers_) buffer.reset();
  picture_ = nullptr;
  caption_drawn_ = false;
  surface_ = nullptr;
  subsurface_ = nullptr;
  viewport_ = nullptr;
  position_.reset();
  shown_part_ = QRect();
  picture_attached_ = false;
  surface_shows_ = false;
}

void WaylandItem::SetLeft(int left) { left_ = left; }

void WaylandItem::SetTop(int top) { top_ = top; }

// The clock sets its text a hundred times a second; only a real change is drawn.
void WaylandItem::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  caption_drawn_ = false;
}

void WaylandItem::FollowScale() {
  font_ = ToQFont(ScaledFor(layout_, ground_.scale.Dpi()).font);
  caption_drawn_ = false;
}

// The move itself is the subsurface's, which the sky's commit applies; only a change of the
// picture or of the part shown is the item's own, committed to wait for the sky's commit too.
void WaylandItem::SendFrame() {
  if (surface_ == nullptr) return;
  if (!caption_drawn_ && Draw()) caption_drawn_ = true;
  const QRect box(QPoint(left_, top_), picture_->image().size());
  const QRect on_sky = box.intersected(QRect({0, 0}, ground_.size));
  const OutputScale& scale = ground_.scale;
  const QPoint position(scale.ToSurface(on_sky.x()), scale.ToSurface(on_sky.y()));
  if (!on_sky.isEmpty() && position != position_) {
    wl_subsurface_set_position(subsurface_, position.x(), position.y());
    position_ = position;
  }
  ShowPart(on_sky.translated(-box.topLeft()));
}

// The picture has the output's own pixels; where the output is scaled, the viewport sizes the
// surface to match. The compositor may still be reading the picture on screen, so the caption goes
// into the other buffer, once released; a new file only where the picture has outgrown it. The
// first picture always finds a buffer, as none is made yet.
bool WaylandItem::Draw() {
  const auto free = std::find_if(buffers_.begin(), buffers_.end(), [this](const auto& buffer) {
    return !buffer || (buffer->Released() && (buffer.get() != picture_ || !picture_attached_));
  });
  if (free == buffers_.end()) return false;
  const QString text = QString::fromUtf8(caption_);
  const QSize size = CaptionPictureSize(font_, text);
  if (*free && (*free)->Holds(size))
    (*free)->Resize(size);
  else
    *free = std::make_unique<ShmBuffer>(wayland_.shm(), size);
  DrawCaption((*free)->image(), font_, colour_, text);
  picture_ = free->get();
  picture_attached_ = false;
  return true;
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
      const QSize size = picture_->image().size();
      wl_surface_attach(surface_, picture_->buffer(), 0, 0);
      picture_->Attached();
      wl_surface_damage_buffer(surface_, 0, 0, size.width(), size.height());
      picture_attached_ = surface_shows_ = true;
    }
    const OutputScale& scale = ground_.scale;
    if (part.size() == picture_->image().size() && scale.IsOne()) {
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
