// The phrase's moves read from a log as libwayland writes it under WAYLAND_DEBUG=client: only the
// set_position requests of the second subsurface of a sky count, whichever number the log gives it,
// also where a number comes again for another object once the first has gone.
#include <gtest/gtest.h>

#include <string>

#include "wayland_requests.h"

namespace {

// A sky with the greeting's and the phrase's subsurfaces, as libwayland 1.21 logs them.
const std::string kSkyWithItems =
    "[10.000]  -> zwlr_layer_shell_v1@8.get_layer_surface(new id zwlr_layer_surface_v1@18, wl_surface@16, nil, 3, "
    "\"new-year-greeting\")\n"
    "[10.100]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@20, wl_surface@19, wl_surface@16)\n"
    "[10.200]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@24, wl_surface@23, wl_surface@16)\n"
    "[10.300]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@28, wl_surface@27, wl_surface@16)\n";

struct Log {
  const char* name;
  std::string lines;
  std::size_t phrase_moves;
};

void PrintTo(const Log& log, std::ostream* out) { *out << log.name; }

class PhraseMovesIn : public testing::TestWithParam<Log> {};

TEST_P(PhraseMovesIn, Log) { EXPECT_EQ(CountRequests(GetParam().lines).phrase_moves, GetParam().phrase_moves); }

INSTANTIATE_TEST_SUITE_P(
    Logs, PhraseMovesIn,
    testing::Values(
        Log{"TheSecondSubsurfaceOnly",
            kSkyWithItems + "[11.000]  -> wl_subsurface@20.set_position(300, 40)\n"
                            "[11.001]  -> wl_subsurface@24.set_position(192, 232)\n"
                            "[11.002]  -> wl_subsurface@28.set_position(0, 0)\n"
                            "[17.000]  -> wl_subsurface@24.set_position(206, 212)\n",
            2},
        Log{"OfTheSkyNotOfAnotherSurface",
            "[9.000]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@14, wl_surface@13, wl_surface@12)\n"
            "[9.001]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@15, wl_surface@11, wl_surface@12)\n" +
                kSkyWithItems + "[11.000]  -> wl_subsurface@15.set_position(1, 1)\n",
            0},
        Log{"ANumberGivenAgainBelongsToTheNewObject",
            kSkyWithItems + "[11.000]  -> wl_subsurface@24.destroy()\n"
                            "[11.001]  -> zwlr_layer_shell_v1@8.get_layer_surface(new id zwlr_layer_surface_v1@61, "
                            "wl_surface@60, nil, 3, \"new-year-greeting\")\n"
                            "[11.002]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@24, wl_surface@62, "
                            "wl_surface@60)\n"
                            "[11.003]  -> wl_subcompositor@6.get_subsurface(new id wl_subsurface@64, wl_surface@63, "
                            "wl_surface@60)\n"
                            "[11.004]  -> wl_subsurface@24.set_position(300, 40)\n"
                            "[11.005]  -> wl_subsurface@64.set_position(192, 232)\n",
            1},
        Log{"AsLibwayland123WritesIt",
            "[10.000] {Default Queue}  -> zwlr_layer_shell_v1#8.get_layer_surface(new id zwlr_layer_surface_v1#18, "
            "wl_surface#16, nil, 3, \"new-year-greeting\")\n"
            "[10.100] {Default Queue}  -> wl_subcompositor#6.get_subsurface(new id wl_subsurface#20, wl_surface#19, "
            "wl_surface#16)\n"
            "[10.200] {Default Queue}  -> wl_subcompositor#6.get_subsurface(new id wl_subsurface#24, wl_surface#23, "
            "wl_surface#16)\n"
            "[11.000] {Default Queue}  -> wl_subsurface#24.set_position(192, 232)\n",
            1},
        Log{"AWholeLineOnly", kSkyWithItems + "[11.000]  -> wl_subsurface@24.set_position(192, 2", 0}),
    [](const testing::TestParamInfo<Log>& info) { return std::string(info.param.name); });

}  // namespace
