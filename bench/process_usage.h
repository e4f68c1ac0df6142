#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string_view>

// What a running process uses, read from /proc. Sizes are in MB of 10^6 bytes. Each call throws
// std::runtime_error once the process is gone.

struct ProcessMemory {
  double peak;            // VmHWM: the most it has ever had resident
  double resident;        // VmRSS, now
  double private_dirty;   // pages it wrote that no other process maps: its own heap and stacks
  double files;           // RssFile: libraries and fonts, shared with every process that maps them
  double shared_memory;   // RssShmem: for a Qt window, the backing store it shares with the X server
};

ProcessMemory MemoryOf(pid_t pid);

// Whether the process maps a file whose path holds `name`, such as a library it loaded.
bool MapsFileNamed(pid_t pid, std::string_view name);

// CPU seconds a client, its X server and, on a Wayland desktop, the compositor spend over the
// `period` from now, and the seconds that took.
struct CpuTimes {
  double seconds, client, server, compositor;
};

CpuTimes CpuOver(pid_t client, pid_t server, std::chrono::seconds period,
                 std::optional<pid_t> compositor = std::nullopt);

// CPU seconds that every process this one started spends over `period` from now, with the
// processes those started in turn, and the seconds that took: a whole desktop session, its X server,
// compositor and clients, where this program started them all.
struct SessionCpu {
  double seconds, cpu;
};

SessionCpu SessionCpuOver(std::chrono::seconds period);
