#include "display/wayland/saver_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "display/wayland/compositor_socket.h"

namespace {

// Another screensaver holds the folder's flock for two calls; anything longer is another program's.
constexpr auto kFolderLockWait = std::chrono::seconds(1);

[[noreturn]] void Throw(int error, const char* what) { throw std::system_error(error, std::generic_category(), what); }

// What the messages call each holder's claim.
std::string ClaimOf(SaverClaim::Of holder) {
  return holder == SaverClaim::Of::kScreensaver ? "the screensaver's claim" : "the idle watcher's claim";
}

// The byte whose lock is the holder's mark on this compositor, named for its socket's device and
// inode, so that every path to the same socket names the same byte, and for the holder, so that
// each kind has its own: an FNV-1a hash, within what an offset may be.
off_t DisplayByte(SaverClaim::Of holder) {
  const std::optional<std::string> socket = CompositorSocket();
  struct stat found {};
  if (!socket) Throw(ENOENT, "cannot find the compositor's socket");
  if (stat(socket->c_str(), &found) != 0) Throw(errno, "cannot find the compositor's socket");
  std::uint64_t hash = 14695981039346656037u;
  for (const std::uint64_t part : {static_cast<std::uint64_t>(found.st_dev), static_cast<std::uint64_t>(found.st_ino),
                                   static_cast<std::uint64_t>(holder)})
    for (int shift = 0; shift < 64; shift += 8) hash = (hash ^ ((part >> shift) & 0xffu)) * 1099511628211u;
  return static_cast<off_t>(hash >> 2);
}

// The folder's flock, for one look and one lock.
class FolderLocked {
 public:
  explicit FolderLocked(int folder) : folder_(folder) {
    const auto deadline = std::chrono::steady_clock::now() + kFolderLockWait;
    while (flock(folder_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) Throw(errno, "cannot lock XDG_RUNTIME_DIR");
      if (std::chrono::steady_clock::now() >= deadline) Throw(EWOULDBLOCK, "another program keeps XDG_RUNTIME_DIR locked");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~FolderLocked() { flock(folder_, LOCK_UN); }
  FolderLocked(const FolderLocked&) = delete;
  FolderLocked& operator=(const FolderLocked&) = delete;

 private:
  int folder_;
};

// This display's byte, for a lock of `type`.
struct flock Mark(short type, off_t byte) {
  struct flock mark {};
  mark.l_type = type;
  mark.l_whence = SEEK_SET;
  mark.l_start = byte;
  mark.l_len = 1;
  return mark;
}

}  // namespace

std::optional<SaverClaim> SaverClaim::Take(Of holder) {
  const std::string claim_of = ClaimOf(holder);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') Throw(ENOENT, ("XDG_RUNTIME_DIR, where " + claim_of + " is held, is not set").c_str());
  const int folder = open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) Throw(errno, ("cannot open XDG_RUNTIME_DIR for " + claim_of).c_str());
  SaverClaim claim(folder);
  struct stat own {};
  if (fstat(folder, &own) != 0) Throw(errno, ("cannot open XDG_RUNTIME_DIR for " + claim_of).c_str());
  if (own.st_uid != geteuid() || (own.st_mode & (S_IRWXG | S_IRWXO)) != 0)
    Throw(EPERM, ("XDG_RUNTIME_DIR is not this user's alone, so " + claim_of + " cannot be held there").c_str());
  const off_t byte = DisplayByte(holder);
  const FolderLocked locked(folder);
  // Asked for a write lock, the kernel tells of any lock another description holds on the byte.
  struct flock held = Mark(F_WRLCK, byte);
  if (fcntl(folder, F_OFD_GETLK, &held) != 0) Throw(errno, ("cannot read " + claim_of).c_str());
  if (held.l_type != F_UNLCK) return std::nullopt;
  struct flock mark = Mark(F_RDLCK, byte);
  if (fcntl(folder, F_OFD_SETLK, &mark) != 0) Throw(errno, ("cannot take " + claim_of).c_str());
  return claim;
}

SaverClaim::SaverClaim(SaverClaim&& other) noexcept : folder_(std::exchange(other.folder_, -1)) {}

SaverClaim::~SaverClaim() {
  if (folder_ >= 0) close(folder_);
}
