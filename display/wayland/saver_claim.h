#pragma once

#include <optional>

// The mark that a screensaver of the greeting runs on this Wayland display, held for its life.
// Wayland has nothing like an X selection, so it is a unix socket in the abstract namespace, named
// for the compositor's socket: no file is written, and it goes with the process however it ends.
class SaverClaim {
 public:
  // The claim, or nullopt where another screensaver holds it already. Throws std::system_error when
  // the socket cannot be made at all.
  static std::optional<SaverClaim> Take();
  ~SaverClaim();
  SaverClaim(SaverClaim&& other) noexcept;
  SaverClaim& operator=(SaverClaim&&) = delete;

 private:
  explicit SaverClaim(int socket) : socket_(socket) {}

  int socket_;
};
