#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What strace -ff recorded: one file per process or thread, each line one call.

struct SystemCall {
  std::string name;
  std::string arguments;  // as strace prints them, without the parentheses
  std::string result;     // "3", "-1 ENOENT (No such file or directory)", …
  std::string line;       // the whole line, for messages
};

// The calls in every file strace -ff -o `prefix` wrote (prefix.<pid>), in no particular order
// across files. Lines that are no call, such as a process's exit, are left out.
std::vector<SystemCall> ReadSystemCalls(const std::filesystem::path& prefix);

// Whether strace has recorded that process `pid`, traced with -ff -o `prefix`, ended: strace writes
// that last, so the trace is complete then.
bool TraceEnded(const std::filesystem::path& prefix, int pid);
