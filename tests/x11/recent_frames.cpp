#include "x11/recent_frames.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <utility>

namespace x11_harness {

namespace {

// The frame a check judged and the three before it: enough to see what changed, few enough that
// frames of an 8K screen (100 MB each) stay affordable.
constexpr std::size_t kFramesKept = 4;

// A test's name as a folder name: "Depths/X11WindowInAHost.Follows/32Bit" has slashes.
std::string FolderName(const testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

// Binary PPM: any image viewer reads it, and writing it needs no library.
void WritePpm(const std::filesystem::path& file, const Image& frame) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << frame.width() << " " << frame.height() << "\n255\n";
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const Rgb pixel = frame.At(x, y);
      const char bytes[] = {static_cast<char>(pixel.red), static_cast<char>(pixel.green),
                            static_cast<char>(pixel.blue)};
      out.write(bytes, sizeof bytes);
    }
}

// Listens to the test run: forgets the frames as each test starts, and writes them out when one of
// its checks fails. Each frame is numbered from the test's start and written once, however many
// checks fail after it.
class FrameRecord : public testing::EmptyTestEventListener {
 public:
  // The test's name is kept here: GoogleTest holds its own lock while it tells of a failure, and
  // asking it for the current test then would wait for ever.
  void OnTestStart(const testing::TestInfo& test) override {
    const std::scoped_lock lock(mutex_);
    folder_ = std::filesystem::path(TEST_FRAMES_DIR) / FolderName(test);
    frames_.clear();
    taken_ = written_ = 0;
  }

  void Remember(const Image& frame) {
    const std::scoped_lock lock(mutex_);
    frames_.emplace_back(++taken_, frame);
    if (frames_.size() > kFramesKept) frames_.pop_front();
  }

 private:
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.failed()) return;
    const std::scoped_lock lock(mutex_);
    if (frames_.empty() || folder_.empty()) return;
    // Frames an earlier run of the test left there would pass for this run's.
    if (written_ == 0) std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::cout << "The frames up to this failure, the last one judged:";
    for (const auto& [number, frame] : frames_) {
      const std::filesystem::path file = folder_ / ("frame-" + std::to_string(number) + ".ppm");
      if (number > written_) WritePpm(file, frame);
      std::cout << "\n  " << file.string();
    }
    std::cout << std::endl;
    written_ = frames_.back().first;
  }

  std::mutex mutex_;
  std::filesystem::path folder_;  // where the running test's frames go
  std::deque<std::pair<int, Image>> frames_;
  int taken_ = 0, written_ = 0;
};

// The record lives as long as the test program, as the listener list that runs it does; GoogleTest
// owns it once appended. It is made at the first frame, inside a test whose start it did not hear.
FrameRecord& Record() {
  static FrameRecord* const record = [] {
    auto* made = new FrameRecord;
    testing::UnitTest::GetInstance()->listeners().Append(made);
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
      made->OnTestStart(*test);
    return made;
  }();
  return *record;
}

}  // namespace

void RememberFrame(const Image& frame) { Record().Remember(frame); }

}  // namespace x11_harness
