#include "display/wayland/saver_claim.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace {

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY where it is a whole path, else that
// name (wayland-0 where unset) in XDG_RUNTIME_DIR.
std::string CompositorSocket() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const std::string name = display != nullptr ? display : "wayland-0";
  if (name.starts_with('/')) return name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string(runtime != nullptr ? runtime : "") + "/" + name;
}

// A path can be longer than an abstract name may be, so the name holds the path's FNV-1a hash.
std::string ClaimName(const std::string& compositor_socket) {
  std::uint64_t hash = 14695981039346656037u;
  for (const unsigned char c : compositor_socket) hash = (hash ^ c) * 1099511628211u;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(PROGRAM_NAME) + " saver " + hex;
}

}  // namespace

std::optional<SaverClaim> SaverClaim::Take() {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw std::system_error(errno, std::generic_category(), "cannot make the screensaver's socket");
  SaverClaim claim(socket);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The abstract namespace: the path starts with a null byte and is as long as the length says.
  const std::string name = ClaimName(CompositorSocket());
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0) return claim;
  if (errno == EADDRINUSE) return std::nullopt;
  throw std::system_error(errno, std::generic_category(), "cannot make the screensaver's socket");
}

SaverClaim::SaverClaim(SaverClaim&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}

SaverClaim::~SaverClaim() {
  if (socket_ >= 0) close(socket_);
}
