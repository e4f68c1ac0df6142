/*
 * Draws one-colour pictures in shared memory and puts them on a surface. PaintSolid makes a new
 * buffer and a new frame callback for each picture, which Released and Drawn free when the
 * compositor's events for them come. So the caller has to go on dispatching events afterwards, or
 * nothing is printed.
 */
#include "wayland/solid_surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace wayland_harness {

namespace {

struct Size {
  int width, height;
};

// The compositor is done with the buffer once it has another or the surface has gone.
void Released(void*, wl_buffer* buffer) { wl_buffer_destroy(buffer); }

constexpr wl_buffer_listener kBufferListener{Released};

// A frame callback comes once the compositor has drawn the surface as committed.
void Drawn(void* data, wl_callback* callback, std::uint32_t) {
  const auto* size = static_cast<Size*>(data);
  std::printf("shown %dx%d\n", size->width, size->height);
  // Stdout into a pipe is buffered, so without the flush a waiting test would not see the line.
  std::fflush(stdout);
  delete size;
  wl_callback_destroy(callback);
}

constexpr wl_callback_listener kFrameListener{Drawn};

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("no memory for a picture: ") + what + ": " + strerror(errno));
}

wl_buffer* SolidBuffer(wl_shm* shm, int width, int height, std::uint32_t colour) {
  const int stride = width * 4;
  const auto bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("solid-surface", MFD_CLOEXEC);
  if (fd < 0) Fail("memfd_create");
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    Fail("ftruncate");
  }
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    Fail("mmap");
  }
  // For 400 × 300 pixels the stride is 1600 and bytes is 480000, so 120000 pixels are filled; the
  // colour 0xff0000 is stored as 0xffff0000.
  std::fill_n(static_cast<std::uint32_t*>(pixels), bytes / 4, 0xff000000u | colour);
  munmap(pixels, bytes);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive and libwayland sends its own duplicate of fd, so both
  // can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(buffer, &kBufferListener, nullptr);
  return buffer;
}

}  // namespace

void PaintSolid(Client& client, wl_surface* surface, int width, int height, std::uint32_t colour) {
  if (client.shm == nullptr) throw std::runtime_error("the compositor offers no shared memory (wl_shm)");
  wl_surface_attach(surface, SolidBuffer(client.shm, width, height, colour), 0, 0);
  wl_surface_damage(surface, 0, 0, width, height);
  // The frame request belongs to the next commit, so it has to come before it. Drawn deletes the
  // Size.
  wl_callback_add_listener(wl_surface_frame(surface), &kFrameListener, new Size{width, height});
  wl_surface_commit(surface);
}

}  // namespace wayland_harness
