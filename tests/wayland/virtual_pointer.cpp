/*
 * Moves, clicks and scrolls the compositor's pointer by sending virtual-pointer requests over the
 * test client's connection. Each public call stamps its request with Now() and ends in Send(), so
 * it makes one frame of its own. The client is held by reference and its output is looked up again
 * on each move, so it must outlive this object and still have an output then.
 */
#include "wayland/virtual_pointer.h"

#include <linux/input-event-codes.h>

#include <chrono>

#include "virtual-pointer-client-protocol.h"

namespace wayland_harness {

namespace {

// Event times are milliseconds on a clock of the device's choice, which may wrap.
std::uint32_t Now() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the time starts again from 0 after 2^32 ms, about 49.7
  // days.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

}  // namespace

// Tied to the output, an absolute move spans that output alone, not the whole layout.
VirtualPointer::VirtualPointer(Client& client)
    : client_(client),
      pointer_(zwlr_virtual_pointer_manager_v1_get_version(client.virtual_pointers) >=
                       ZWLR_VIRTUAL_POINTER_MANAGER_V1_CREATE_VIRTUAL_POINTER_WITH_OUTPUT_SINCE_VERSION
                   ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(
                         client.virtual_pointers, client.seat, client.output()->proxy)
                   : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(client.virtual_pointers, client.seat)) {}

VirtualPointer::~VirtualPointer() { zwlr_virtual_pointer_v1_destroy(pointer_); }

void VirtualPointer::MoveTo(int x, int y) {
  // The protocol takes a position as a fraction of the extents sent with it: x = 480 with a width
  // of 1920 lands a quarter of the way across.
  const Output& output = *client_.output();
  zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                          static_cast<std::uint32_t>(output.width),
                                          static_cast<std::uint32_t>(output.height));
  Send();
}

// Relative moves are in the layout's logical pixels.
void VirtualPointer::MoveBy(int dx, int dy) {
  // Dividing by a double keeps the fraction: at scale 2, a dx of 15 becomes 7.5 logical pixels,
  // which wl_fixed_t holds exactly.
  const double scale = client_.output()->scale;
  zwlr_virtual_pointer_v1_motion(pointer_, Now(), wl_fixed_from_double(dx / scale), wl_fixed_from_double(dy / scale));
  Send();
}

void VirtualPointer::Left(bool pressed) {
  zwlr_virtual_pointer_v1_button(pointer_, Now(), BTN_LEFT,
                                 pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  Send();
}

void VirtualPointer::Wheel(int steps) {
  zwlr_virtual_pointer_v1_axis_source(pointer_, WL_POINTER_AXIS_SOURCE_WHEEL);
  // Distance and step count carry the same sign, and positive scrolls down.
  zwlr_virtual_pointer_v1_axis_discrete(pointer_, Now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                        wl_fixed_from_int(steps * kWheelClickDistance), steps);
  Send();
}

void VirtualPointer::Send() {
  // The frame must go out before the roundtrip, or the wait would end with the requests still
  // ungrouped.
  zwlr_virtual_pointer_v1_frame(pointer_);
  client_.Roundtrip();
}

}  // namespace wayland_harness
