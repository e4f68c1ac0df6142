// The screensaver's claim against the kernel it stands on: one holder a display at a time, whether
// in this process or another, and every path to the compositor's socket names the same display; the
// idle watcher's claim held beside it, one of each kind; the claim goes with a holder killed by
// SIGKILL and leaves no file behind; of holders started at the same moment exactly one holds it; and
// a runtime folder that is unset, open to others, another user's or kept locked is refused rather
// than shared.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "display/wayland/saver_claim.h"
#include "temp_dir.h"
#include "x11/child_process.h"
#include "x11/environment.h"
#include "x11/poll_until.h"
#include "x11/unprivileged_user.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;

namespace {

constexpr SaverClaim::Of kSaver = SaverClaim::Of::kScreensaver, kWatcher = SaverClaim::Of::kIdleWatcher;

constexpr auto kHolderTimeout = 10s;

// What a holder said first: "held", "refused" or "cannot: …"; empty if it said nothing in time.
std::string FirstLine(const ChildProcess& holder) {
  std::string said;
  x11_harness::PollUntil(kHolderTimeout, [&] { return (said = holder.StandardOutput()).find('\n') != std::string::npos; });
  return said.substr(0, said.find('\n'));
}

// A runtime folder of the test's own, with a stand-in for the compositor's socket in it (the claim
// reads no more of the socket than its device and inode), named by XDG_RUNTIME_DIR and
// WAYLAND_DISPLAY for this process and the holders it starts.
class SaverClaimTest : public testing::Test {
 protected:
  SaverClaimTest() {
    std::ofstream{socket_};
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    setenv("WAYLAND_DISPLAY", socket_.filename().c_str(), 1);
  }

  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.path())) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
  }

  static void StartHolder(std::deque<ChildProcess>& holders) {
    holders.emplace_back(std::vector<std::string>{SAVER_CLAIM_HOLDER}, x11_harness::Environment().Entries());
  }

  TempDir runtime_;
  std::filesystem::path socket_ = runtime_.path() / "wayland-claimed";
};

TEST_F(SaverClaimTest, OneHoldsItAtATimeUntilItLetsGo) {
  std::optional<SaverClaim> first = SaverClaim::Take(kSaver);
  ASSERT_TRUE(first);
  EXPECT_FALSE(SaverClaim::Take(kSaver)) << "a second holder beside the first";
  first.reset();
  EXPECT_TRUE(SaverClaim::Take(kSaver)) << "the claim outlived its holder";
}

TEST_F(SaverClaimTest, EveryPathToTheSocketNamesOneDisplayAndAnotherDisplayHasItsOwn) {
  const std::optional<SaverClaim> claimed = SaverClaim::Take(kSaver);
  ASSERT_TRUE(claimed);
  setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
  EXPECT_FALSE(SaverClaim::Take(kSaver)) << "the same socket by its whole path was another display";
  std::ofstream{runtime_.path() / "wayland-other"};
  setenv("WAYLAND_DISPLAY", "wayland-other", 1);
  EXPECT_TRUE(SaverClaim::Take(kSaver)) << "another display's screensaver was refused";
}

// The --idle watcher holds its claim while its own screensaver takes the screensaver's: neither
// refuses the other, and each refuses a second of its own kind.
TEST_F(SaverClaimTest, TheIdleWatchersIsHeldBesideTheScreensaversAndEachRefusesASecondOfItsKind) {
  const std::optional<SaverClaim> watcher = SaverClaim::Take(kWatcher);
  ASSERT_TRUE(watcher);
  const std::optional<SaverClaim> saver = SaverClaim::Take(kSaver);
  EXPECT_TRUE(saver) << "the watcher's claim refused its screensaver";
  EXPECT_FALSE(SaverClaim::Take(kWatcher)) << "a second watcher beside the first";
  EXPECT_FALSE(SaverClaim::Take(kSaver)) << "a second screensaver beside the first";
}

TEST_F(SaverClaimTest, GoesWithAHolderKilledAndLeavesNoFile) {
  const std::vector<std::string> before = Listing();
  std::deque<ChildProcess> holders;
  StartHolder(holders);
  ASSERT_EQ(FirstLine(holders.front()), "held") << holders.front().StandardError();
  EXPECT_FALSE(SaverClaim::Take(kSaver)) << "the claim another process holds was taken again";
  ASSERT_EQ(kill(holders.front().pid(), SIGKILL), 0);
  ASSERT_TRUE(holders.front().WaitForExit(kHolderTimeout));
  EXPECT_EQ(Listing(), before);
  EXPECT_TRUE(SaverClaim::Take(kSaver)) << "the killed holder's claim stayed";
}

// They wait on one pipe, and one write lets them all go.
TEST_F(SaverClaimTest, OfHoldersStartedAtTheSameMomentExactlyOneHoldsIt) {
  constexpr int kHolders = 16;
  int gate[2];
  ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
  std::deque<ChildProcess> holders;
  for (int i = 0; i < kHolders; ++i)
    holders.emplace_back(std::vector<std::string>{SAVER_CLAIM_HOLDER, std::to_string(gate[0])},
                         x11_harness::Environment().Entries(), gate[0]);
  const std::string go(kHolders, 'g');
  ASSERT_EQ(write(gate[1], go.data(), go.size()), kHolders);
  close(gate[0]);
  close(gate[1]);
  std::vector<std::string> said;
  for (const ChildProcess& holder : holders) said.push_back(FirstLine(holder));
  EXPECT_EQ(std::ranges::count(said, "held"), 1) << testing::PrintToString(said);
  EXPECT_EQ(std::ranges::count(said, "refused"), kHolders - 1) << testing::PrintToString(said);
}

// A runtime folder the claim cannot stand in, made so by `spoil`, which returns a descriptor to keep
// open until the end of the test, or -1.
struct Unfit {
  const char* name;
  std::function<int(const std::filesystem::path& runtime)> spoil;
  bool needs_root = false;
};

void PrintTo(const Unfit& unfit, std::ostream* out) { *out << unfit.name; }

class UnfitFolder : public SaverClaimTest, public testing::WithParamInterface<Unfit> {};

TEST_P(UnfitFolder, IsRefused) {
  if (GetParam().needs_root && geteuid() != 0) GTEST_SKIP() << "only root can give the folder to another user";
  const int kept = GetParam().spoil(runtime_.path());
  EXPECT_THROW(SaverClaim::Take(kSaver), std::system_error);
  if (kept >= 0) close(kept);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnfitFolder,
    testing::Values(Unfit{"Unset", [](auto&) { return unsetenv("XDG_RUNTIME_DIR"), -1; }},
                    Unfit{"OpenToOthers", [](auto& runtime) { return chmod(runtime.c_str(), 0755), -1; }},
                    Unfit{"AnotherUsers",
                          [](auto& runtime) { return x11_harness::UnprivilegedUser("greeting-desktop").Own(runtime), -1; },
                          true},
                    // Another program of the user's holds its flock for longer than a look takes.
                    Unfit{"KeptLocked",
                          [](auto& runtime) {
                            const int folder = open(runtime.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                            flock(folder, LOCK_EX);
                            return folder;
                          }},
                    Unfit{"WithoutTheSocket", [](auto& runtime) {
                            std::filesystem::remove(runtime / "wayland-claimed");
                            return -1;
                          }}),
    testing::PrintToStringParamName());

}  // namespace
