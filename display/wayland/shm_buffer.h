#pragma once

#include <wayland-client.h>

#include <QImage>
#include <QSize>
#include <memory>

// A picture the compositor reads straight from memory shared with it: a wl_buffer over an anonymous
// file, and a QImage on the same bytes to draw into. Its pixels are Qt's RGB32, which is
// WL_SHM_FORMAT_XRGB8888, the format every compositor takes.
class ShmBuffer {
 public:
  // Throws std::runtime_error when the memory cannot be had.
  ShmBuffer(wl_shm* shm, QSize size);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  QImage& image() { return image_; }
  wl_buffer* buffer() const { return buffer_; }
  // Marks the buffer as attached: the compositor may read it until it releases it.
  void Attached() { released_ = false; }

  // Lets a buffer go that may still be on screen: it is destroyed once the compositor has released
  // it, as destroying it before would leave the surface without content.
  static void Retire(std::unique_ptr<ShmBuffer> buffer);

 private:
  static void OnRelease(void* data, wl_buffer* buffer);

  void* memory_ = nullptr;
  std::size_t bytes_ = 0;
  wl_buffer* buffer_ = nullptr;
  QImage image_;
  bool released_ = true;
  bool retired_ = false;
};
