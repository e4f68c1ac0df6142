#include "wayland_requests.h"

#include <time.h>

#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace {

// As libwayland 1.21 logs them, "[1234.567]  -> wl_surface@12.commit()"; later ones may name the
// queue before the arrow and write an object's id after "#".
const std::regex kRequest(R"( -> ([a-z_0-9]+)[@#]([0-9]+)\.([a-z_0-9]+)\()");
const std::regex kFrame(R"( -> wl_surface[@#]([0-9]+)\.frame\(new id wl_callback[@#]([0-9]+)\))");
const std::regex kDone(R"([\]}] wl_callback[@#]([0-9]+)\.done\()");
const std::regex kLayerRole(R"(-> zwlr_layer_shell_v1[@#][0-9]+\.get_layer_surface\(new id zwlr_layer_surface_v1[@#][0-9]+, wl_surface[@#]([0-9]+))");
// A sky's role, layer-shell's or xdg-shell's, its configure, and what it then shows.
const std::regex kSkyRole(
    R"(-> (?:zwlr_layer_shell_v1[@#][0-9]+\.get_layer_surface\(new id zwlr_layer_surface_v1|xdg_wm_base[@#][0-9]+\.get_xdg_surface\(new id xdg_surface)[@#]([0-9]+), wl_surface[@#]([0-9]+))");
const std::regex kRoleConfigure(R"([\]}] (?:zwlr_layer_surface_v1|xdg_surface)[@#]([0-9]+)\.configure\()");
const std::regex kAttach(R"( -> wl_surface[@#]([0-9]+)\.attach\((nil|wl_buffer))");
const std::regex kCommit(R"( -> wl_surface[@#]([0-9]+)\.commit\(\))");
// "[1234.567]": the stamp's milliseconds and its microseconds.
const std::regex kStamp(R"(^\[ *([0-9]+)\.([0-9]{3})\])");
const std::regex kSubsurface(
    R"(-> wl_subcompositor[@#][0-9]+\.get_subsurface\(new id wl_subsurface[@#]([0-9]+), wl_surface[@#][0-9]+, wl_surface[@#]([0-9]+)\))");

// The greeting gives its sky the items as subsurfaces in their order, bottom to top: the greeting
// first, the phrase second.
constexpr int kPhraseSubsurface = 2;

}  // namespace

// A number libwayland has let go is given to the next new object, so each line is read in turn.
RequestsSent CountRequests(const std::string& log) {
  RequestsSent sent{0, 0, 0, 0};
  std::set<std::string> skies, awaited_frames, phrases;
  std::map<std::string, int> subsurfaces_of;  // each sky's, so far
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // a line still being written
    std::smatch found;
    if (std::regex_search(line, found, kLayerRole)) {
      skies.insert(found[1]);
      subsurfaces_of[found[1]] = 0;
    }
    if (std::regex_search(line, found, kSubsurface)) {
      phrases.erase(found[1]);
      if (skies.contains(found[2]) && ++subsurfaces_of[found[2]] == kPhraseSubsurface) phrases.insert(found[1]);
    }
    if (std::regex_search(line, found, kFrame) && skies.contains(found[1])) awaited_frames.insert(found[2]);
    if (std::regex_search(line, found, kDone) && awaited_frames.erase(found[1]) > 0) ++sent.sky_frames;
    if (!std::regex_search(line, found, kRequest)) continue;
    ++sent.all;
    if (found[1] == "wl_surface" && found[3] == "commit" && skies.contains(found[2])) ++sent.sky_commits;
    if (found[1] == "wl_subsurface" && found[3] == "set_position" && phrases.contains(found[2])) ++sent.phrase_moves;
  }
  return sent;
}

// The sky's role and its items are asked for at the start, so the log's beginning names them.
RequestsSent RequestsWhile(const x11_harness::ChildProcess& client, const std::function<void()>& during) {
  const std::size_t before = client.StandardError().size();
  during();
  const std::string log = client.StandardError();
  const RequestsSent whole = CountRequests(log);
  const RequestsSent earlier = CountRequests(log.substr(0, before));
  return {whole.all - earlier.all, whole.sky_commits - earlier.sky_commits, whole.sky_frames - earlier.sky_frames,
          whole.phrase_moves - earlier.phrase_moves};
}

RequestsSent RequestsOver(const x11_harness::ChildProcess& client, std::chrono::milliseconds span) {
  return RequestsWhile(client, [span] { std::this_thread::sleep_for(span); });
}

LogStamp LogStampNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<LogStamp>(static_cast<std::uint64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
}

double MillisecondsBetween(LogStamp from, LogStamp to) {
  return static_cast<std::int32_t>(to - from) / 1000.0;
}

std::vector<LogStamp> FirstFramesOfSkies(const std::string& log) {
  struct Sky {
    std::string surface;
    bool configured = false, attached = false;
    std::optional<LogStamp> shown;
  };
  std::vector<Sky> skies;
  std::map<std::string, std::size_t> by_role, by_surface;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (lines.eof()) break;  // a line still being written
    std::smatch found;
    if (std::regex_search(line, found, kSkyRole)) {
      by_role[found[1]] = by_surface[found[2]] = skies.size();
      skies.emplace_back().surface = found[2];
    } else if (std::regex_search(line, found, kRoleConfigure)) {
      if (const auto sky = by_role.find(found[1]); sky != by_role.end()) skies[sky->second].configured = true;
    } else if (std::regex_search(line, found, kAttach)) {
      if (const auto sky = by_surface.find(found[1]); sky != by_surface.end())
        skies[sky->second].attached = skies[sky->second].configured && found[2] != "nil";
    } else if (std::regex_search(line, found, kCommit)) {
      const auto sky = by_surface.find(found[1]);
      std::smatch stamp;
      if (sky == by_surface.end() || !std::regex_search(line, stamp, kStamp)) continue;
      Sky& shown = skies[sky->second];
      if (shown.attached && !shown.shown)
        shown.shown = static_cast<LogStamp>(std::stoul(stamp[1]) * 1000 + std::stoul(stamp[2]));
    }
  }
  std::vector<LogStamp> shown;
  for (const Sky& sky : skies)
    if (sky.shown) shown.push_back(*sky.shown);
  return shown;
}
