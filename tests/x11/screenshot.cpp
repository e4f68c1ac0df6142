#include "x11/screenshot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "x11/recent_frames.h"

namespace x11_harness {

namespace {

// Where one colour channel lies in a pixel value, and its values scaled to 0 … 255 ahead: a huge
// screen has millions of pixels.
class Channel {
 public:
  explicit Channel(unsigned long mask) : shift_(std::countr_zero(mask)), maximum_(mask >> shift_) {
    scaled_.reserve(maximum_ + 1);
    for (unsigned long value = 0; value <= maximum_; ++value)
      scaled_.push_back(static_cast<std::uint8_t>(value * 255 / maximum_));
  }

  std::uint8_t Of(unsigned long pixel) const { return scaled_[(pixel >> shift_) & maximum_]; }

 private:
  int shift_;
  unsigned long maximum_;
  std::vector<std::uint8_t> scaled_;
};

Image ToImage(XImage& shot) {
  Image image(shot.width, shot.height);
  const Channel red(shot.red_mask), green(shot.green_mask), blue(shot.blue_mask);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(&shot, x, y);
      image.At(x, y) = {red.Of(pixel), green.Of(pixel), blue.Of(pixel)};
    }
  }
  return image;
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using XImagePtr = std::unique_ptr<XImage, ImageDeleter>;

// A memory segment for the X server to write a screenshot into. It is marked for removal as soon as
// the test has it, so it goes when both processes let go of it, however the test ends.
class SharedSegment {
 public:
  SharedSegment() = default;
  ~SharedSegment() {
    if (info_.shmaddr != nullptr) shmdt(info_.shmaddr);
  }
  SharedSegment(const SharedSegment&) = delete;
  SharedSegment& operator=(const SharedSegment&) = delete;

  XShmSegmentInfo* info() { return &info_; }

  bool Make(std::size_t size) {
    info_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (info_.shmid < 0) return false;
    void* address = shmat(info_.shmid, nullptr, 0);
    shmctl(info_.shmid, IPC_RMID, nullptr);
    if (address == reinterpret_cast<void*>(-1)) return false;
    info_.shmaddr = static_cast<char*>(address);
    return true;
  }

 private:
  XShmSegmentInfo info_{};
};

// Sent down the server's socket, an 8K screen's 130 MB take hundreds of turns between the server
// and the test, seconds on a busy machine; through shared memory the server writes them in one go.
// Nothing where the server cannot reach the test's memory, as one run by another user cannot.
std::optional<Image> ReadThroughSharedMemory(XConnection& connection, const Rect& area) {
  Display* display = connection.display();
  if (!XShmQueryExtension(display)) return std::nullopt;
  const int screen = DefaultScreen(display);
  SharedSegment segment;
  const XImagePtr shot(XShmCreateImage(display, DefaultVisual(display, screen),
                                       static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                       segment.info(), static_cast<unsigned>(area.width),
                                       static_cast<unsigned>(area.height)));
  if (shot == nullptr ||
      !segment.Make(static_cast<std::size_t>(shot->bytes_per_line) * static_cast<std::size_t>(shot->height)))
    return std::nullopt;
  shot->data = segment.info()->shmaddr;
  // The server tells of a segment it cannot attach only as an error, which the connection ignores;
  // the read that follows then fails.
  const bool read = XShmAttach(display, segment.info()) &&
                    XShmGetImage(display, connection.root(), shot.get(), area.left, area.top, AllPlanes);
  XShmDetach(display, segment.info());
  XSync(display, False);
  if (!read) return std::nullopt;
  return ToImage(*shot);
}

Image ReadThroughSocket(XConnection& connection, const Rect& area) {
  const XImagePtr shot(XGetImage(connection.display(), connection.root(), area.left, area.top,
                                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                                 ZPixmap));
  if (shot == nullptr) throw std::runtime_error("cannot read the screen");
  return ToImage(*shot);
}

}  // namespace

Image TakeScreenshot(XConnection& connection) {
  return TakeScreenshot(connection, {0, 0, connection.width(), connection.height()});
}

Image TakeScreenshot(XConnection& connection, const Rect& area) {
  std::optional<Image> image = ReadThroughSharedMemory(connection, area);
  if (!image) image = ReadThroughSocket(connection, area);
  RememberFrame(*image);
  return std::move(*image);
}

}  // namespace x11_harness
