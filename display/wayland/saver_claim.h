#pragma once

#include <optional>

// The mark that a screensaver of the greeting runs on this Wayland display, held for its life; the
// --idle watcher holds one of its own kind, which must not refuse the watcher's own screensaver.
// Wayland has nothing like an X selection, and a name in the abstract socket namespace, which has no
// permissions, can be taken first by any user. The mark is a lock in XDG_RUNTIME_DIR, the folder
// that is this user's alone (its owner's, mode 0700, as the session makes it): a lock of one byte,
// named for the compositor's socket and the holder's kind, on the folder itself, through an open
// file description of its own (F_OFD_SETLK). No file is written, and the lock goes when its
// descriptor closes: with the process, however it ends, SIGKILL included. A folder opens only for
// reading, and read locks do not exclude each other, so the look for another's lock and the taking
// of one are made a single step under the folder's flock, which each screensaver holds for those two
// calls alone: of two that start at the same moment, one is refused.
//
// Its limits: no other user can open the folder, so none can take or hold the mark; root can, and
// so can any program of the same user, which may do all that user may. A folder that is not the
// user's alone, or none (XDG_RUNTIME_DIR unset), is refused rather than shared. A program of the
// same user that holds the folder's flock for more than a second keeps a screensaver from starting,
// which then says so.
class SaverClaim {
 public:
  enum class Of { kScreensaver, kIdleWatcher };

  // The claim of `holder`, or nullopt where another of its kind holds it already. Throws
  // std::system_error where it cannot be held at all.
  static std::optional<SaverClaim> Take(Of holder);
  ~SaverClaim();
  SaverClaim(SaverClaim&& other) noexcept;
  SaverClaim& operator=(SaverClaim&&) = delete;

 private:
  explicit SaverClaim(int folder) : folder_(folder) {}

  int folder_;  // XDG_RUNTIME_DIR, with the holder's byte of this display locked
};
