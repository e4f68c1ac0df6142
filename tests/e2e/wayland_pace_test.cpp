// The greeting in its Wayland room lets the compositor pace it, on a headless sway without
// Xwayland: it commits its sky at most once for each frame callback the compositor sends, once a
// refresh of the output, with the crawler still at its pace; on an output of 2 Hz the greeting and
// the phrase jump and the crawler runs on time all the same; it sends nothing at all while the
// output is powered off, and shows again once it is on. A compositor that stops for half a minute
// is sent nothing meanwhile and finds it running when it goes on, still ended by a click or, as a
// screensaver, by a key. Too few file descriptors for its buffers, or a picture larger than a buffer
// takes, is one line and status 1.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "background_click.h"
#include "greeting_session.h"
#include "items_on_screen.h"
#include "sightings.h"
#include "sway_desktop.h"
#include "wayland/pointer.h"
#include "wayland_requests.h"
#include "x11/child_process.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;
using x11_harness::ChildProcess;
using x11_harness::Image;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr auto kCountSpan = 3s;
// A frame the compositor asked for before the output went off may still be answered.
constexpr auto kLastFrame = 500ms;
constexpr auto kOffSpan = 5s;
// A point of the bare background may be crossed by falling snow as the click comes.
constexpr int kBackgroundTries = 5;
constexpr auto kClickSettle = 1s;

x11_harness::ScreenLook LookAt(const SwayDesktop& desktop) {
  return [&desktop] { return desktop.Screenshot(); };
}

std::unique_ptr<ChildProcess> StartGreeting(const SwayDesktop& desktop, std::vector<std::string> command,
                                            x11_harness::Environment environment) {
  auto greeting = std::make_unique<ChildProcess>(command, environment.Entries());
  EXPECT_TRUE(desktop.WaitForScreenshot(kDrawTimeout, GreetingAllOver))
      << "the output never showed the greeting over all of it: " << greeting->StandardError();
  return greeting;
}

// The greeting as a user starts it, logging what it sends the compositor.
class PacedBySway : public testing::Test {
 protected:
  // sway 1.10 tells a surface that comes under a still pointer nothing until the pointer moves, and
  // its screenshots show the pointer, whose grey edges would be taken for the crawler's ink. Moved a
  // pixel, the pointer enters the sky, which hides it.
  void SetUp() override {
    greeting_ = StartGreeting(desktop_, {GREETING_BINARY}, desktop_.Environment().Set(kLogRequests, "client"));
    pointer_.MoveBy(1, 0);
  }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
  std::unique_ptr<ChildProcess> greeting_;
};

// The compositor sends a frame callback's done once a refresh; the commit that the first done of
// the span answers may have had its callback asked for before it.
TEST_F(PacedBySway, CommitsTheSkyAtMostOnceARefreshWithTheCrawlerAtItsPace) {
  const RequestsSent sent = RequestsOver(*greeting_, kCountSpan);
  std::cout << "The sky was committed " << sent.sky_commits << " times in " << kCountSpan.count() << " s, for "
            << sent.sky_frames << " frame callbacks done\n";
  EXPECT_LE(sent.sky_commits, sent.sky_frames + 1) << "the sky was committed more often than the output refreshes";
  EXPECT_GT(sent.sky_commits, 0u) << "the sky was not committed at all";
  ExpectCrawlerKeepsPace(LookAt(desktop_), "in the Wayland room paced by sway");
  EXPECT_FALSE(greeting_->WaitForExit(0ms));
}

TEST_F(PacedBySway, SendsNothingWhileTheOutputIsOffAndShowsAgainOnceOn) {
  if (!desktop_.PowerOutput("HEADLESS-1", false)) GTEST_SKIP() << "this sway cannot power its headless output off";
  std::this_thread::sleep_for(kLastFrame);
  EXPECT_EQ(RequestsOver(*greeting_, kOffSpan).all, 0u) << "requests went to the compositor while the output was off";
  ASSERT_TRUE(desktop_.PowerOutput("HEADLESS-1", true));
  ASSERT_TRUE(desktop_.WaitForScreenshot(kCoverTimeout, GreetingAllOver)) << "the greeting did not show again";
  EXPECT_GT(RequestsOver(*greeting_, kCountSpan).sky_commits, 0u) << "the sky was not committed once on again";
  ExpectCrawlerMoves(LookAt(desktop_), "once the output was on again");
  EXPECT_FALSE(greeting_->WaitForExit(0ms)) << greeting_->StandardError();
}

// An output that refreshes twice a second, as a remote or VNC output, a low-refresh panel or a loaded
// compositor sends frames, shows the scene at its pace: the greeting jumps every 3 s and the
// crawler runs a hundred pixels a second of wall time, seen in the frames the output shows, and the
// phrase changes every 6 s. A frame shows the scene as it stood at its commit, so the crawler is
// timed by the first screenshot of each new frame, over most of the top edge. Falling snow hides
// part of a text in one frame or another, but hardly ever the same part in two frames, which the
// crawler's step tells apart: a text's place is a box round its ink seen alike in two frames. The
// clock, which stands above the phrase, hides a short phrase in the top-left corner whole, so the
// phrase's places are read from the moves the greeting sends.
class PacedByATwoHertzOutput : public testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    desktop_.Command("output HEADLESS-1 mode --custom 1280x720@2Hz");
    greeting_ = StartGreeting(desktop_, {GREETING_BINARY}, desktop_.Environment().Set(kLogRequests, "client"));
    pointer_.MoveBy(1, 0);
  }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
  std::unique_ptr<ChildProcess> greeting_;
};

constexpr auto kSlowOutputSpan = 28s;
// 3 s and 6 s into 28 s, with a jump or a phrase to spare for the span's start.
constexpr std::size_t kFewestGreetingPlaces = 8, kFewestPhrases = 4;
constexpr double kFewestPixelsOfWallTime = 95, kMostPixelsOfWallTime = 105;
// The crawler stays on the top edge for 12 s; timed over the sightings of 10 of them.
constexpr auto kTopEdgeSpan = 10s;

// The boxes round a text's ink, each with the frames it was seen in.
class TextPlaces {
 public:
  void Seen(const Image& shot, const x11_harness::PixelTest& ink, int frame) {
    if (const auto box = BoundingBox(shot, shot.bounds(), ink))
      frames_[{box->left, box->top, box->width, box->height}].insert(frame);
  }
  std::size_t InTwoFrames() const {
    return std::count_if(frames_.begin(), frames_.end(), [](const auto& place) { return place.second.size() >= 2; });
  }

 private:
  std::map<std::tuple<int, int, int, int>, std::set<int>> frames_;
};

TEST_F(PacedByATwoHertzOutput, JumpsAndChangesThePhraseOnTimeWithTheCrawlerAtItsPace) {
  TextPlaces greeting;
  std::optional<CrawlerSighting> first, last, newest;
  int frame = 0;
  const RequestsSent sent = RequestsWhile(*greeting_, [&] {
    const auto end = std::chrono::steady_clock::now() + kSlowOutputSpan;
    while (std::chrono::steady_clock::now() < end) {
      const auto before = std::chrono::steady_clock::now();
      const Image shot = desktop_.Screenshot();
      const auto at = before + (std::chrono::steady_clock::now() - before) / 2;
      const auto crawler = Crawler(shot);
      if (!crawler) continue;
      if (!newest || newest->box != *crawler) {
        ++frame;
        newest = CrawlerSighting{*crawler, at};
        if (!first) first = newest;
        if (newest->box.top == first->box.top && newest->at - first->at <= kTopEdgeSpan) last = newest;
      }
      greeting.Seen(shot, IsGreetingInk, frame);
    }
  });
  std::cout << "In " << kSlowOutputSpan.count() << " s at 2 Hz the greeting stood at " << greeting.InTwoFrames()
            << " places and the phrase was moved " << sent.phrase_moves << " times\n";
  EXPECT_GE(greeting.InTwoFrames(), kFewestGreetingPlaces) << "the greeting did not jump every 3 s";
  EXPECT_GE(sent.phrase_moves, kFewestPhrases) << "the phrase did not change every 6 s";
  ASSERT_TRUE(first && last && last->at - first->at >= kTopEdgeSpan / 2) << "the crawler was not seen along the top edge";
  const double per_second = CrawlerPace(*first, *last);
  std::cout << "The crawler ran " << per_second << " pixels a second at 2 Hz, from " << first->box << " to "
            << last->box << "\n";
  EXPECT_GE(per_second, kFewestPixelsOfWallTime);
  EXPECT_LE(per_second, kMostPixelsOfWallTime);
  EXPECT_FALSE(greeting_->WaitForExit(0ms)) << greeting_->StandardError();
}

// sway stopped for a while as the greeting runs, plainly or as a screensaver, then continued.
struct Stall {
  bool saver;
  std::chrono::seconds stopped;
};

void PrintTo(const Stall& stall, std::ostream* out) {
  *out << (stall.saver ? "--saver" : "plain") << ", sway stopped " << stall.stopped.count() << " s";
}

std::string StallName(const testing::TestParamInfo<Stall>& info) {
  return std::string(info.param.saver ? "Saver" : "Plain") + std::to_string(info.param.stopped.count()) + "s";
}

class SwayStopped : public testing::TestWithParam<Stall> {
 protected:
  void EndWithABackgroundClick() {
    std::optional<x11_harness::ExitStatus> status;
    for (int tries = 0; tries < kBackgroundTries && !status; ++tries) {
      pointer_.Click(WaitForBackgroundPoint(LookAt(desktop_)));
      status = greeting_->WaitForExit(kClickSettle);
    }
    ASSERT_TRUE(status) << "clicks on the background did not end the greeting: " << greeting_->StandardError();
    EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << greeting_->StandardError();
  }

  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff};
  wayland_harness::Pointer pointer_{desktop_.Environment()};
  std::unique_ptr<ChildProcess> greeting_;
};

TEST_P(SwayStopped, RunsOnShowsAgainAndStillEndsWithZero) {
  std::vector<std::string> command{GREETING_BINARY};
  if (GetParam().saver) command.push_back("--saver");
  greeting_ = StartGreeting(desktop_, command, desktop_.Environment().Set(kLogRequests, "client"));
  // The log is read right: while sway goes, it shows the sky's commits.
  ASSERT_GT(RequestsOver(*greeting_, kLastFrame).sky_commits, 0u) << "no commit of the sky read from the log";
  ASSERT_EQ(kill(desktop_.pid(), SIGSTOP), 0);
  std::this_thread::sleep_for(kLastFrame);
  const RequestsSent sent = RequestsOver(*greeting_, GetParam().stopped - kLastFrame);
  ASSERT_EQ(kill(desktop_.pid(), SIGCONT), 0);
  EXPECT_EQ(sent.all, 0u) << "requests went to the compositor while it was stopped";
  ASSERT_FALSE(greeting_->WaitForExit(0ms)) << "the greeting ended while sway was stopped: " << greeting_->StandardError();
  ASSERT_TRUE(desktop_.WaitForScreenshot(kDrawTimeout, GreetingAllOver)) << "the greeting did not show again";
  ExpectCrawlerMoves(LookAt(desktop_), "once sway went on");
  if (!GetParam().saver) return EndWithABackgroundClick();
  desktop_.TypeAKey();
  const auto status = greeting_->WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "a key did not end the screensaver: " << greeting_->StandardError();
  EXPECT_TRUE(status->exited && status->code == 0) << Describe(*status) << ": " << greeting_->StandardError();
}

INSTANTIATE_TEST_SUITE_P(Stalls, SwayStopped,
                         testing::Values(Stall{false, 2s}, Stall{false, 10s}, Stall{false, 30s}, Stall{true, 2s},
                                         Stall{true, 10s}, Stall{true, 30s}),
                         StallName);

// The file descriptor a running process would be given next: the lowest it does not have open.
// Whatever it inherited far above that takes none of the lower ones.
int NextDescriptor(pid_t pid) {
  std::set<int> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
    open.insert(std::stoi(entry.path().filename().string()));
  int next = 0;
  while (open.contains(next)) ++next;
  return next;
}

// A few descriptors more than the greeting keeps open once shown: enough to start, too few for the
// buffers it passes the compositor as it first draws, each of which libwayland holds a copy of until
// it is sent.
class TooFewDescriptors : public testing::TestWithParam<int> {
 protected:
  SwayDesktop desktop_{kWidth, kHeight, SwayDesktop::Xwayland::kOff};
};

TEST_P(TooFewDescriptors, OneLineAndStatusOne) {
  int next;
  {
    const auto greeting = StartGreeting(desktop_, {GREETING_BINARY}, desktop_.Environment());
    next = NextDescriptor(greeting->pid());
  }
  const int limit = next + GetParam();
  ChildProcess greeting({"prlimit", "--nofile=" + std::to_string(limit), GREETING_BINARY},
                        desktop_.Environment().Entries());
  const auto status = greeting.WaitForExit(kDrawTimeout);
  ASSERT_TRUE(status) << "the greeting ran with " << limit << " descriptors";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  const std::string error = greeting.StandardError();
  EXPECT_NE(error.find("new-year-greeting: "), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "not one line:\n" << error;
}

INSTANTIATE_TEST_SUITE_P(DescriptorsToSpare, TooFewDescriptors, testing::Values(1, 4, 8));

// An output scaled a hundredfold makes the greeting's caption tens of thousands of pixels wide,
// more than any buffer takes: the output's event that tells the scale ends the greeting in one line.
TEST(TooLargeAPicture, OneLineAndStatusOne) {
  const SwayDesktop desktop(kWidth, kHeight, SwayDesktop::Xwayland::kOff);
  const auto greeting = StartGreeting(desktop, {GREETING_BINARY}, desktop.Environment());
  desktop.Command("output HEADLESS-1 scale 100");
  const auto status = greeting->WaitForExit(kExitTimeout);
  ASSERT_TRUE(status) << "the greeting ran on with its captions a hundredfold";
  EXPECT_TRUE(status->exited && status->code == 1) << Describe(*status);
  const std::string error = greeting->StandardError();
  EXPECT_TRUE(error.starts_with("new-year-greeting: cannot share a picture of ")) << error;
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "not one line:\n" << error;
}

}  // namespace
