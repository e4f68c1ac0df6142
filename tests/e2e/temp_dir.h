#pragma once

#include <filesystem>

// A new directory of the test's own under the system's temporary directory, readable by its owner
// only; it goes with everything in it when the object goes.
class TempDir {
 public:
  // Throws std::system_error when the directory cannot be made.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
