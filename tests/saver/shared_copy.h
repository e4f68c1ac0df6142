#pragma once

#include <filesystem>

#include "temp_dir.h"

// A copy of a program that any user can run, in a directory of its own that any user can enter:
// the build tree may lie where another user cannot reach.
class SharedCopy {
 public:
  // Throws std::filesystem::filesystem_error when it cannot copy.
  explicit SharedCopy(const std::filesystem::path& program);

  const std::filesystem::path& path() const { return path_; }

 private:
  TempDir directory_;
  std::filesystem::path path_;
};
