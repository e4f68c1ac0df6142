#include "app/program_locations.h"

#include <system_error>

namespace {

// The path beside this program's folder; empty where the kernel tells no program, as without /proc.
std::filesystem::path FromThisProgram(const std::filesystem::path& relative) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / relative).lexically_normal();
}

}  // namespace

std::filesystem::path IdleWatcherProgram() { return FromThisProgram(IDLE_WATCHER_FROM_GREETING); }

std::filesystem::path GreetingProgram() { return FromThisProgram(GREETING_FROM_IDLE_WATCHER); }
