// Which room shows the greeting on a Wayland desktop, by what the desktop offers and the user chose.
#include "app/room_choice.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  WaylandDesktop desktop;
  bool wayland_room;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class RoomChoice : public testing::TestWithParam<Case> {};

TEST_P(RoomChoice, FollowsTheDesktopAndTheUsersChoice) {
  EXPECT_EQ(ChoosesWaylandRoom(GetParam().desktop), GetParam().wayland_room);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, RoomChoice,
    testing::Values(
        // sway, KWin, Hyprland: the overlay layer keeps the greeting above every window and panel.
        Case{"LayersAndXwayland", {"", true, true}, true},
        Case{"LayersWithoutXwayland", {"", false, true}, true},
        // GNOME, Weston: only an X11 window can be kept above others there.
        Case{"NoLayersButXwayland", {"", true, false}, false},
        Case{"NoLayersNorXwayland", {"", false, false}, true},
        // The user's choice wins either way.
        Case{"WaylandChosenWithoutLayers", {"wayland", true, false}, true},
        Case{"X11ChosenWithLayers", {"xcb", true, true}, false},
        Case{"OtherPlatformChosen", {"offscreen", false, true}, false},
        // The screensaver stays on Wayland, where keys reach it; without layers it is full screen there
        // on GNOME, and refused elsewhere.
        Case{"SaverWithLayersAndXwayland", {"", true, true, true}, true},
        Case{"SaverWithoutLayersButXwayland", {"", true, false, true}, true},
        Case{"SaverWithX11Chosen", {"xcb", true, true, true}, false},
        Case{"SaverWithWaylandChosen", {"wayland", true, false, true}, true}),
    testing::PrintToStringParamName());

}  // namespace
