/*
 * Puts a copy of one program in a temporary directory and sets both to mode 0755.
 */
#include "shared_copy.h"

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kAnyoneMayRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec;

}  // namespace

// path_ is built from directory_, so directory_ must stay declared first.
SharedCopy::SharedCopy(const fs::path& program) : path_(directory_.path() / program.filename()) {
  fs::permissions(directory_.path(), kAnyoneMayRun);
  fs::copy_file(program, path_);
  fs::permissions(path_, kAnyoneMayRun);
}
