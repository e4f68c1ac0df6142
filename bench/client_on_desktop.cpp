#include "client_on_desktop.h"

#include <QImage>
#include <stdexcept>
#include <thread>

#include "items_on_screen.h"
#include "process_usage.h"
#include "rim_ticks.h"
#include "x11/child_process.h"
#include "x11/map_watcher.h"
#include "x11/pixel_search.h"
#include "x11/poll_until.h"
#include "x11/window_geometry.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kShowTimeout = 20s;
constexpr auto kFillTimeout = 5s;
// Start-up work, the window manager's and the client's, is over by then.
constexpr auto kSettle = 2s;
constexpr auto kDamagePeriod = 3s;
constexpr auto kStopGrace = 5s;

// The window over the whole screen, where the window manager put it.
bool FillsScreen(x11_harness::XConnection& x, x11_harness::XWindow frame) {
  const auto geometry = x11_harness::GeometryOf(x, frame);
  return geometry && geometry->x <= 0 && geometry->y <= 0 && geometry->x + geometry->width >= x.width() &&
         geometry->y + geometry->height >= x.height();
}

// Sky blue nearly everywhere, as both the floor and the greeting show it.
bool SkyAllOver(const x11_harness::Image& shot) {
  return x11_harness::CountPixels(shot, shot.bounds(), IsSkyBlue) >= shot.width() * shot.height() * 9 / 10;
}

// The sky, and nothing of the other window.
bool AboveOther(const x11_harness::Image& shot, x11_harness::Rgb other_colour) {
  return SkyAllOver(shot) && !x11_harness::FindPixel(shot, shot.bounds(), x11_harness::Near(other_colour, 8));
}

void Save(const x11_harness::Image& shot, const std::filesystem::path& file) {
  QImage picture(shot.width(), shot.height(), QImage::Format_RGB32);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const x11_harness::Rgb pixel = shot.At(x, y);
      picture.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
    }
  if (!picture.save(QString::fromStdString(file.string())))
    throw std::runtime_error("cannot save a screenshot to " + file.string());
}

}  // namespace

ClientFigures MeasureClient(DesktopUnderTest& desktop, const ClientRun& run, x11_harness::Rgb other_colour) {
  x11_harness::XConnection x(desktop.x_display());
  std::optional<x11_harness::MapWatcher> watcher(x);
  x11_harness::ChildProcess client(run.command, desktop.ClientEnvironment().Entries());
  // A client may make its window again once framed, as the greeting does in a frame of another
  // visual: what counts is the frame of the window shown now.
  const auto shown_frame = [&] {
    const auto shown = watcher->WaitForWindowOf(client.pid(), kShowTimeout);
    if (!shown) throw std::runtime_error(run.command.front() + " shows no window: " + client.StandardError());
    return x11_harness::TopLevelOf(x, *shown).value_or(*shown);
  };
  const bool filled_screen = x11_harness::PollUntil(kFillTimeout, [&] { return FillsScreen(x, shown_frame()); });
  std::this_thread::sleep_for(kSettle);
  const x11_harness::XWindow frame = shown_frame();
  watcher.reset();  // its events would wake the server for this program during the period

  ClientFigures figures{0, {}, std::nullopt, filled_screen};
  if (const auto shot = desktop.Screenshot()) {
    figures.above_other = AboveOther(*shot, other_colour);
    Save(*shot, run.screenshot);
  }
  const SessionCpu cpu = SessionCpuOver(run.period);
  figures.core_percent = 100 * cpu.cpu / cpu.seconds;
  figures.damage = DamageOver(desktop.x_display(), frame, kDamagePeriod);
  if (client.WaitForExit(0ms)) throw std::runtime_error(run.command.front() + " ended: " + client.StandardError());
  client.Terminate(kStopGrace);
  return figures;
}

namespace {

// Where no screenshot shows the client, it has this long to come up.
constexpr auto kUnseenStart = 5s;

std::chrono::duration<double, std::milli> Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::steady_clock::now() - start;
}

// Takes screenshots until one shows the client's sky; the span from when the last that did not was
// asked for to when the first that did came holds the first frame. nullopt where the desktop gives
// no screenshots.
std::optional<WaylandClientFigures::Span> WatchForFirstFrame(DesktopUnderTest& desktop,
                                                             x11_harness::ChildProcess& client,
                                                             std::chrono::steady_clock::time_point exec) {
  double not_yet_ms = 0;
  while (Since(exec) < kShowTimeout && !client.WaitForExit(0ms)) {
    const double asked_ms = Since(exec).count();
    const std::optional<x11_harness::Image> shot = desktop.Screenshot();
    if (!shot) return std::nullopt;
    if (SkyAllOver(*shot)) return WaylandClientFigures::Span{not_yet_ms, Since(exec).count()};
    not_yet_ms = asked_ms;
  }
  throw std::runtime_error("no frame of the client showed: " + client.StandardError());
}

// A snow word may cross the crawler, so it is looked for until it shows apart.
CrawlerSighting SightCrawler(DesktopUnderTest& desktop, const WaylandClientRun& run) {
  std::optional<CrawlerSighting> sighting;
  x11_harness::PollUntil(kFillTimeout, [&] {
    const auto at = std::chrono::steady_clock::now();
    if (const auto box = run.crawler(*desktop.Screenshot())) sighting = CrawlerSighting{at, *box};
    return sighting.has_value();
  });
  if (!sighting) throw std::runtime_error("the crawler of " + run.command.front() + " did not show");
  return *sighting;
}

}  // namespace

// The screenshots are taken outside the period, so that what they cost the compositor stays out of
// the session's CPU time.
WaylandClientFigures MeasureWaylandClient(DesktopUnderTest& desktop, const WaylandClientRun& run) {
  const auto exec = std::chrono::steady_clock::now();
  x11_harness::ChildProcess client(run.command,
                                   desktop.ClientEnvironment().Unset("DISPLAY").Unset("QT_QPA_PLATFORM").Entries());
  WaylandClientFigures figures{0, 0, std::nullopt, WatchForFirstFrame(desktop, client, exec), false, false};
  if (!figures.first_frame) std::this_thread::sleep_for(kUnseenStart);
  std::this_thread::sleep_for(kSettle);

  std::optional<x11_harness::Image> shown;
  std::optional<CrawlerSighting> first;
  if (figures.first_frame) {
    shown = desktop.Screenshot();
    Save(*shown, run.screenshot);
    first = SightCrawler(desktop, run);
  }
  const SessionCpu cpu = SessionCpuOver(run.period);
  figures.core_percent = 100 * cpu.cpu / cpu.seconds;
  if (first)
    figures.ticks_per_second = TicksPerSecond(*first, SightCrawler(desktop, run), shown->width(), shown->height());
  if (client.WaitForExit(0ms)) throw std::runtime_error(run.command.front() + " ended: " + client.StandardError());
  figures.peak_megabytes = MemoryOf(client.pid()).peak;
  figures.maps_wayland_client = MapsFileNamed(client.pid(), "libwayland-client");
  figures.maps_qt_wayland_client = MapsFileNamed(client.pid(), "libQt6WaylandClient");
  client.Terminate(kStopGrace);
  return figures;
}
