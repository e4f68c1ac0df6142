#pragma once

#include <wayland-client.h>

#include <QImage>
#include <QSize>
#include <cstddef>

// A picture the compositor reads straight from memory shared with it: a wl_buffer over an anonymous
// file, and a QImage on the same bytes to draw into. Its pixels are Qt's RGB32, which is
// WL_SHM_FORMAT_XRGB8888, the format every compositor takes. The file keeps the size it was made
// for; a smaller picture is drawn into the same file, through a wl_buffer of its own size.
class ShmBuffer {
 public:
  // No picture of the room comes near this many pixels a side; one that does is a fault, refused
  // before its bytes could pass what the protocol's 32-bit sizes hold.
  static constexpr int kLargestSide = 16384;

  // Throws std::runtime_error when the memory cannot be had, or when `size` is empty or larger
  // than kLargestSide a side.
  ShmBuffer(wl_shm* shm, QSize size);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  // Whether a picture of `size` fits in the file.
  bool Holds(QSize size) const;
  // Takes a picture of `size`, which it holds, in place of the one it had. Only while released.
  void Resize(QSize size);

  QImage& image() { return image_; }
  wl_buffer* buffer() const { return buffer_; }
  // Marks the buffer as attached: the compositor may read it until its release.
  void Attached() { released_ = false; }
  // Whether the compositor has let the buffer go, so that it can be drawn into again.
  bool Released() const { return released_; }

 private:
  static void Release(void* data, wl_buffer* buffer);

  void* memory_ = nullptr;
  std::size_t bytes_ = 0;
  wl_shm_pool* pool_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  QImage image_;
  bool released_ = true;
};
