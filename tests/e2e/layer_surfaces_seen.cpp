#include "layer_surfaces_seen.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// libwayland's lines, as it logs the requests a client makes and the events it is sent: an object's
// number follows its interface after @ in libwayland 1.21, after # in 1.23. A proxy's number is
// used again once it has gone, so each is read in the order the log has them.
const std::regex kOutputAnnounced(R"(wl_registry[@#]\d+\.global\((\d+), "wl_output")");
const std::regex kGlobalRemove(R"(wl_registry[@#]\d+\.global_remove\((\d+)\))");
// libwayland 1.21 does not name a bound proxy's interface, 1.23 does.
const std::regex kOutputBound(
    R"(wl_registry[@#]\d+\.bind\((\d+), "wl_output", \d+, new id (?:wl_output|\[unknown\])[@#](\d+)\))");
const std::regex kLayerSurface(
    R"(zwlr_layer_shell_v1[@#]\d+\.get_layer_surface\(new id zwlr_layer_surface_v1[@#](\d+), wl_surface[@#]\d+, (?:wl_output[@#](\d+)|nil))");
const std::regex kLayerSurfaceDestroyed(R"(-> zwlr_layer_surface_v1[@#](\d+)\.destroy\(\))");

std::uint32_t Number(const std::ssub_match& text) { return static_cast<std::uint32_t>(std::stoul(text.str())); }

}  // namespace

LayerSurfacesSeen ReadLayerSurfaces(std::string_view log) {
  std::set<std::uint32_t> outputs;
  std::map<std::uint32_t, std::uint32_t> output_proxies;  // proxy number: registry name
  std::map<std::uint32_t, std::uint32_t> layer_surfaces;  // proxy number: its output's registry name
  constexpr std::uint32_t kNoOutput = 0;                  // no global has the name 0
  std::istringstream lines{std::string(log)};
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, kOutputAnnounced)) {
      outputs.insert(Number(found[1]));
    } else if (std::regex_search(line, found, kGlobalRemove)) {
      outputs.erase(Number(found[1]));
    } else if (std::regex_search(line, found, kOutputBound)) {
      output_proxies[Number(found[2])] = Number(found[1]);
    } else if (std::regex_search(line, found, kLayerSurface)) {
      layer_surfaces[Number(found[1])] = found[2].matched ? output_proxies.at(Number(found[2])) : kNoOutput;
    } else if (std::regex_search(line, found, kLayerSurfaceDestroyed)) {
      layer_surfaces.erase(Number(found[1]));
    }
  }
  LayerSurfacesSeen seen{{outputs.begin(), outputs.end()}, {}};
  for (const auto& [proxy, output] : layer_surfaces) seen.layer_surfaces_on.push_back(output);
  std::ranges::sort(seen.layer_surfaces_on);
  return seen;
}
