#include "display/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

constexpr int kBytesAPixel = 4;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ShmBuffer::ShmBuffer(wl_shm* shm, QSize size) {
  const int stride = size.width() * kBytesAPixel;
  bytes_ = static_cast<std::size_t>(stride) * static_cast<std::size_t>(size.height());
  const Descriptor file(memfd_create("new-year-greeting", MFD_CLOEXEC));
  if (file.get() < 0 || ftruncate(file.get(), static_cast<off_t>(bytes_)) != 0)
    throw std::runtime_error("cannot get memory to share with the Wayland compositor");
  memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
  if (memory_ == MAP_FAILED) {
    memory_ = nullptr;
    throw std::runtime_error("cannot get memory to share with the Wayland compositor");
  }
  // The pool is only needed to make the buffer, which keeps what it needs of it.
  wl_shm_pool* pool = wl_shm_create_pool(shm, file.get(), static_cast<std::int32_t>(bytes_));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  static constexpr wl_buffer_listener kListener{&ShmBuffer::OnRelease};
  wl_buffer_add_listener(buffer_, &kListener, this);
  image_ = QImage(static_cast<uchar*>(memory_), size.width(), size.height(), stride, QImage::Format_RGB32);
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (memory_ != nullptr) munmap(memory_, bytes_);
}

void ShmBuffer::Retire(std::unique_ptr<ShmBuffer> buffer) {
  if (!buffer || buffer->released_) return;
  buffer.release()->retired_ = true;
}

void ShmBuffer::OnRelease(void* data, wl_buffer*) {
  auto* self = static_cast<ShmBuffer*>(data);
  self->released_ = true;
  if (self->retired_) delete self;
}
