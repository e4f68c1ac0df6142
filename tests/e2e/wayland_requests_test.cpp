// What a client's libwayland log tells of it, read in both ways libwayland writes its lines. The
// first whole frame of each sky, as the benchmarks read the screensaver's: for both roles a sky
// takes, only a commit that shows a buffer after the role's configure counts. The phrase's moves,
// as the pace tests read them: only the set_position requests of the second subsurface of a sky
// count, whichever number the log gives it, also where a number comes again for another object
// once the first has gone.
#include "wayland_requests.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct LogCase {
  const char* name;
  std::string log;
  std::vector<LogStamp> first_frames;
};

class FirstFrames : public testing::TestWithParam<LogCase> {};

TEST_P(FirstFrames, AreTheFirstCommitsOfABufferAfterEachSkysConfigure) {
  EXPECT_EQ(FirstFramesOfSkies(GetParam().log), GetParam().first_frames);
}

// libwayland 1.21's lines, and 1.23's, which name the queue and write ids after '#'.
INSTANTIATE_TEST_SUITE_P(
    Logs, FirstFrames,
    testing::Values(
        LogCase{"LayerShellSky",
                "[   1000.100]  -> zwlr_layer_shell_v1@6.get_layer_surface(new id zwlr_layer_surface_v1@12, "
                "wl_surface@10, wl_output@7, 3, \"sky\")\n"
                "[   1000.200]  -> wl_surface@10.commit()\n"
                "[   1003.000] zwlr_layer_surface_v1@12.configure(41, 1920, 1080)\n"
                "[   1003.100]  -> zwlr_layer_surface_v1@12.ack_configure(41)\n"
                "[   1003.200]  -> wl_surface@10.attach(wl_buffer@20, 0, 0)\n"
                "[   1003.300]  -> wl_surface@10.commit()\n"
                "[   1020.000]  -> wl_surface@10.commit()\n",
                {1003300}},
        LogCase{"XdgShellSkyOfLibwayland123",
                "[4000000.001] {Default Queue}  -> xdg_wm_base#5.get_xdg_surface(new id xdg_surface#14, wl_surface#11)\n"
                "[4000000.002] {Default Queue}  -> xdg_surface#14.get_toplevel(new id xdg_toplevel#15)\n"
                "[4000000.003] {Default Queue}  -> wl_surface#11.commit()\n"
                "[4000010.000] {Default Queue} xdg_toplevel#15.configure(1920, 1080, array[8])\n"
                "[4000010.001] {Default Queue} xdg_surface#14.configure(7)\n"
                "[4000010.500] {Default Queue}  -> xdg_surface#14.ack_configure(7)\n"
                "[4000010.600] {Default Queue}  -> wl_surface#11.attach(wl_buffer#30, 0, 0)\n"
                "[4000010.700] {Default Queue}  -> wl_surface#11.commit()\n",
                {4000010700}},
        // A commit with no buffer, or one taken away, shows nothing; nor does an item's surface.
        LogCase{"CommitsThatShowNothing",
                "[   2000.000]  -> zwlr_layer_shell_v1@6.get_layer_surface(new id zwlr_layer_surface_v1@12, "
                "wl_surface@10, nil, 3, \"sky\")\n"
                "[   2001.000] zwlr_layer_surface_v1@12.configure(1, 1920, 1080)\n"
                "[   2002.000]  -> wl_surface@10.commit()\n"
                "[   2003.000]  -> wl_surface@10.attach(wl_buffer@20, 0, 0)\n"
                "[   2004.000]  -> wl_surface@10.attach(nil, 0, 0)\n"
                "[   2005.000]  -> wl_surface@10.commit()\n"
                "[   2005.500]  -> wl_surface@16.attach(wl_buffer@21, 0, 0)\n"
                "[   2005.600]  -> wl_surface@16.commit()\n"
                "[   2006.000]  -> wl_surface@10.attach(wl_buffer@20, 0, 0)\n"
                "[   2007.000]  -> wl_surface@10.commit()\n",
                {2007000}},
        // One sky a output, each stamped by its own first frame, in the order of their roles; the
        // last line, not yet whole, counts for nothing.
        LogCase{"TwoSkies",
                "[   3000.000]  -> zwlr_layer_shell_v1@6.get_layer_surface(new id zwlr_layer_surface_v1@12, "
                "wl_surface@10, wl_output@7, 3, \"sky\")\n"
                "[   3000.100]  -> zwlr_layer_shell_v1@6.get_layer_surface(new id zwlr_layer_surface_v1@13, "
                "wl_surface@11, wl_output@8, 3, \"sky\")\n"
                "[   3001.000] zwlr_layer_surface_v1@13.configure(2, 1920, 1080)\n"
                "[   3001.100] zwlr_layer_surface_v1@12.configure(3, 1920, 1080)\n"
                "[   3002.000]  -> wl_surface@11.attach(wl_buffer@21, 0, 0)\n"
                "[   3002.100]  -> wl_surface@11.commit()\n"
                "[   3003.000]  -> wl_surface@10.attach(wl_buffer@20, 0, 0)\n"
                "[   3003.100]  -> wl_surface@10.comm",
                {3002100}}),
    [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// The stamp wraps every 2^32 microseconds, and an interval across the wrap is still the short one.
TEST(LogStamps, MeasureIntervalsAcrossTheirWrap) {
  EXPECT_DOUBLE_EQ(MillisecondsBetween(1000, 251000), 250.0);
  EXPECT_DOUBLE_EQ(MillisecondsBetween(4294967000u, 500), 0.796);
  EXPECT_DOUBLE_EQ(MillisecondsBetween(251000, 1000), -250.0);
}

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
