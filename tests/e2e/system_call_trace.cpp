/*
 * Turns the per-process files of a trace into one list of calls and tells whether a process's file
 * has its closing line. Each query reads the files afresh, so a caller can poll for the end first
 * and then collect the calls.
 */
#include "system_call_trace.h"

#include <fstream>
#include <optional>

namespace {

// name(arguments) = result
std::optional<SystemCall> ParseLine(const std::string& line) {
  const std::size_t open = line.find('(');
  // Searching from the end keeps a ") = " inside a quoted argument from cutting the arguments
  // short.
  const std::size_t close = line.rfind(") = ");
  if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
  // For "f(a) = 3", open is 1 and close is 3, which gives "f", "a" and "3".
  return SystemCall{line.substr(0, open), line.substr(open + 1, close - open - 1), line.substr(close + 4), line};
}

bool IsTraceOf(const std::filesystem::path& file, const std::filesystem::path& prefix) {
  // With prefix "trace", "trace.12" passes and "trace.12.txt" does not.
  const std::string name = file.filename().string(), stem = prefix.filename().string() + ".";
  return name.starts_with(stem) && name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
}

}  // namespace

std::vector<SystemCall> ReadSystemCalls(const std::filesystem::path& prefix) {
  std::vector<SystemCall> calls;
  for (const auto& entry : std::filesystem::directory_iterator(prefix.parent_path())) {
    if (!IsTraceOf(entry.path(), prefix)) continue;
    std::ifstream trace(entry.path());
    for (std::string line; std::getline(trace, line);)
      if (auto call = ParseLine(line)) calls.push_back(std::move(*call));
  }
  return calls;
}

bool TraceEnded(const std::filesystem::path& prefix, int pid) {
  // A file that cannot be opened yields no lines, hence false.
  std::ifstream trace(prefix.string() + "." + std::to_string(pid));
  for (std::string line; std::getline(trace, line);)
    if (line.starts_with("+++ exited with") || line.starts_with("+++ killed by")) return true;
  return false;
}
