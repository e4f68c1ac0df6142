// The floor and the greeting on real desktops, each started here headless: Xvfb with openbox alone,
// with openbox and picom, with xfwm4 compositing, then Weston, KWin, sway and GNOME Shell through
// Xwayland. On each, above another window, the floor runs in the server's default visual, then in a
// 32-bit one, then the greeting; a row of figures per desktop, then a line per desktop on the goals.
// Then Weston, KWin, sway and GNOME Shell again, each in a session of its own, with Wayland clients
// and no X display: the native Wayland floor, then the greeting; then the greeting paced by sway,
// shown and with the output off, plainly and as --saver. Noisy machines make the figures vary, so
// nothing here fails on a goal.
// Usage: desktops [--wayland] SCREENSHOT_FOLDER
// With --wayland, only the Wayland clients run. The screenshot of each client, where the desktop
// gives one, goes into the folder.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "desktop_rows.h"
#include "desktops_report.h"
#include "floor_on_screen.h"
#include "items_on_screen.h"
#include "paced_on_sway.h"
#include "x11/plain_window.h"
#include "x11/poll_until.h"
#include "x11/processes.h"
#include "x11/window_geometry.h"

namespace {

constexpr ScreenSize kSize{1920, 1080};
constexpr auto kPeriod = std::chrono::seconds(10);
constexpr auto kShowTimeout = std::chrono::seconds(10);
// A desktop's own start is over by then: Weston fades its desktop in, which would hide the first
// client's first frame.
constexpr auto kDesktopStart = std::chrono::seconds(3);
// The other window: an ordinary program's, of a colour neither the floor nor the greeting shows.
constexpr x11_harness::Rect kOtherPlace{160, 120, 800, 600};
constexpr x11_harness::Rgb kOtherColour{200, 40, 40};

std::string FileName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  return text;
}

void MeasureOn(DesktopUnderTest& desktop, const std::filesystem::path& shots, DesktopFigures& figures) {
  x11_harness::XConnection x(desktop.x_display());
  const x11_harness::PlainWindow other(x, kOtherPlace, kOtherColour);
  if (!x11_harness::PollUntil(kShowTimeout, [&] { return x11_harness::Viewable(x, other.id()); }))
    throw std::runtime_error("the other window did not show");
  const std::string name = FileName(figures.desktop);
  figures.floor = MeasureClient(desktop, {{FLOOR_BINARY}, kPeriod, shots / (name + "-floor.png")}, kOtherColour);
  figures.floor_with_alpha = MeasureClient(
      desktop, {{FLOOR_BINARY, "--32-bit-visual"}, kPeriod, shots / (name + "-floor-32-bit.png")}, kOtherColour);
  figures.greeting =
      MeasureClient(desktop, {{GREETING_BINARY}, kPeriod, shots / (name + "-greeting.png")}, kOtherColour);
}

// The native floor, then the greeting, each with its own way of showing the crawler.
void MeasureWaylandOn(DesktopUnderTest& desktop, const std::filesystem::path& shots, WaylandDesktopFigures& figures) {
  const std::string name = FileName(figures.desktop) + "-wayland";
  std::this_thread::sleep_for(kDesktopStart);
  figures.floor =
      MeasureWaylandClient(desktop, {{WAYLAND_FLOOR_BINARY}, kPeriod, shots / (name + "-floor.png"), FloorCrawler});
  figures.greeting =
      MeasureWaylandClient(desktop, {{GREETING_BINARY}, kPeriod, shots / (name + "-greeting.png"), Crawler});
}

// Whatever a desktop left running goes with it, and is reaped here: being the subreaper, this
// program inherits what a desktop started and let go.
void EndLeftovers() {
  for (const pid_t pid : x11_harness::DescendantsOf(getpid())) kill(pid, SIGKILL);
  while (waitpid(-1, nullptr, 0) > 0) {
  }
}

// Starts each desktop in turn, measures on it and prints its row as soon as it is done.
template <typename Figures>
std::vector<Figures> OnEachDesktop(const std::vector<DesktopRow>& rows,
                                   const std::function<void(DesktopUnderTest&, Figures&)>& measure,
                                   void (*print_row)(const Figures&)) {
  std::vector<Figures> desktops;
  for (const DesktopRow& row : rows) {
    Figures& figures = desktops.emplace_back();
    figures.desktop = row.name;
    try {
      const std::unique_ptr<DesktopUnderTest> desktop = row.start(kSize);
      measure(*desktop, figures);
    } catch (const std::exception& failure) {
      figures.error = failure.what();
    }
    EndLeftovers();
    print_row(figures);
  }
  return desktops;
}

}  // namespace

int main(int argc, char** argv) {
  const bool wayland_only = argc == 3 && std::string_view(argv[1]) == "--wayland";
  if (argc != 2 && !wayland_only) {
    std::fprintf(stderr, "usage: desktops [--wayland] SCREENSHOT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path shots = argv[argc - 1];
  std::error_code error;
  std::filesystem::create_directories(shots, error);
  if (error) {
    std::fprintf(stderr, "desktops: cannot make %s: %s\n", shots.c_str(), error.message().c_str());
    return 1;
  }
  // A compositor may start Xwayland detached from itself; as the subreaper, this program stays its
  // ancestor, so its CPU time counts in the session's and it is ended with the desktop.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (!wayland_only) {
    PrintTableHeading(kSize, kPeriod);
    PrintGoals(OnEachDesktop<DesktopFigures>(
        DesktopRows(), [&](DesktopUnderTest& desktop, DesktopFigures& figures) { MeasureOn(desktop, shots, figures); },
        PrintRow));
  }
  PrintWaylandHeading(kSize, kPeriod);
  PrintWaylandGoals(OnEachDesktop<WaylandDesktopFigures>(
      WaylandDesktopRows(),
      [&](DesktopUnderTest& desktop, WaylandDesktopFigures& figures) { MeasureWaylandOn(desktop, shots, figures); },
      PrintWaylandRow));
  MeasurePacedOnSway(kPeriod);
  EndLeftovers();
  std::printf("\nscreenshots in %s\n", shots.c_str());
  return 0;
}
