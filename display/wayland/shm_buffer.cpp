/*
 * Makes an anonymous memory file, maps it for drawing and hands it to the compositor as a pool; a
 * picture is a wl_buffer and a QImage laid over the same bytes from the pool's start. The
 * constructor fixes the file's size, and Resize swaps the pair when the picture's size changes.
 * Resize checks neither fit nor release, so its caller must ask Holds and Released first.
 */
#include "display/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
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

// Reads errno, so it must be called before anything else can overwrite the failed call's reason.
std::runtime_error NoMemory() {
  return std::runtime_error(std::string("cannot get memory to share with the Wayland compositor (") +
                            std::strerror(errno) + ")");
}

}  // namespace

// The largest file is 16384 x 16384 x 4 bytes, 1 GiB, within the 32 bits the pool's size has.
ShmBuffer::ShmBuffer(wl_shm* shm, QSize size) {
  if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide)
    throw std::runtime_error("cannot share a picture of " + std::to_string(size.width()) + " x " +
                             std::to_string(size.height()) + " pixels with the Wayland compositor");
  bytes_ = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * kBytesAPixel;
  // Closed when the constructor ends: the mapping keeps the file alive, and libwayland duplicates
  // the descriptor for its request.
  const Descriptor file(memfd_create("new-year-greeting", MFD_CLOEXEC));
  if (file.get() < 0 || ftruncate(file.get(), static_cast<off_t>(bytes_)) != 0) throw NoMemory();
  memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, file.get(), 0);
  if (memory_ == MAP_FAILED) {
    memory_ = nullptr;
    throw NoMemory();
  }
  // The pool stays, so that a picture of another size takes the same file.
  pool_ = wl_shm_create_pool(shm, file.get(), static_cast<std::int32_t>(bytes_));
  Resize(size);
}

ShmBuffer::~ShmBuffer() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pool_ != nullptr) wl_shm_pool_destroy(pool_);
  if (memory_ != nullptr) munmap(memory_, bytes_);
}

// Only the byte count matters, not the shape: a file made for 100 x 50 (20000 bytes) holds 200 x
// 25, but not 101 x 50 (20200 bytes).
bool ShmBuffer::Holds(QSize size) const {
  return !size.isEmpty() &&
         static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * kBytesAPixel <= bytes_;
}

void ShmBuffer::Resize(QSize size) {
  if (buffer_ != nullptr && image_.size() == size) return;
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  const int stride = size.width() * kBytesAPixel;
  buffer_ = wl_shm_pool_create_buffer(pool_, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_XRGB8888);
  static constexpr wl_buffer_listener kListener{&ShmBuffer::Release};
  wl_buffer_add_listener(buffer_, &kListener, this);
  // The image borrows the mapped bytes without copying them, so it must not be used once the
  // ShmBuffer is gone.
  image_ = QImage(static_cast<uchar*>(memory_), size.width(), size.height(), stride, QImage::Format_RGB32);
}

void ShmBuffer::Release(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->released_ = true; }
