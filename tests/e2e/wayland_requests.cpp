#include "wayland_requests.h"

#include <map>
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
