/*
 * Turns pointer actions into requests of KWin's fake-input protocol, converting device pixels to
 * logical ones with the first output's scale. Each action ends in a roundtrip, so it returns once
 * the compositor has answered and throws if the connection broke.
 */
#include "wayland/fake_pointer.h"

#include <linux/input-event-codes.h>

#include <stdexcept>

#include "fake-input-client-protocol.h"

namespace wayland_harness {

// KWin acts on none of a client's fake input before the client has authenticated.
FakePointer::FakePointer(Client& client) : client_(client) {
  // This is only queued, but requests keep their order, so it reaches KWin before the first
  // action.
  org_kde_kwin_fake_input_authenticate(client.fake_input, "wayland_input", "acts as the user in tests");
}

// KWin places absolute moves in its layout's logical pixels.
void FakePointer::MoveTo(int x, int y) {
  if (org_kde_kwin_fake_input_get_version(client_.fake_input) <
      ORG_KDE_KWIN_FAKE_INPUT_POINTER_MOTION_ABSOLUTE_SINCE_VERSION)
    throw std::runtime_error("KWin's fake input is too old to move the pointer to a place");
  const Output& output = *client_.output();
  const double scale = output.scale;
  // The scale is a double so that halves survive: on an output at x = 1920 with scale 2, x = 101
  // becomes 1970.5.
  org_kde_kwin_fake_input_pointer_motion_absolute(client_.fake_input, wl_fixed_from_double(output.x + x / scale),
                                                  wl_fixed_from_double(output.y + y / scale));
  client_.Roundtrip();
}

void FakePointer::MoveBy(int dx, int dy) {
  const double scale = client_.output()->scale;
  // A relative move needs the scale but not the output's place.
  org_kde_kwin_fake_input_pointer_motion(client_.fake_input, wl_fixed_from_double(dx / scale),
                                         wl_fixed_from_double(dy / scale));
  client_.Roundtrip();
}

void FakePointer::Left(bool pressed) {
  org_kde_kwin_fake_input_button(client_.fake_input, BTN_LEFT,
                                 pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  client_.Roundtrip();
}

void FakePointer::Wheel(int steps) {
  org_kde_kwin_fake_input_axis(client_.fake_input, WL_POINTER_AXIS_VERTICAL_SCROLL,
                               wl_fixed_from_int(steps * kWheelClickDistance));
  client_.Roundtrip();
}

}  // namespace wayland_harness
