/*
 * Picks how a test's pointer reaches the compositor from the globals that the Client found, so
 * that callers deal with a PointerDevice alone.
 */
#include "wayland/pointer_device.h"

#include <stdexcept>

#include "wayland/fake_pointer.h"
#include "wayland/virtual_pointer.h"

namespace wayland_harness {

std::unique_ptr<PointerDevice> OfferedPointer(Client& client) {
  // Asked before either protocol, since positions are given in the output's pixels.
  if (client.output() == nullptr) throw std::runtime_error("the compositor offers no output to point at");
  if (client.virtual_pointers != nullptr) return std::make_unique<VirtualPointer>(client);
  if (client.fake_input != nullptr) return std::make_unique<FakePointer>(client);
  throw std::runtime_error(
      "the compositor offers this program neither a virtual pointer (zwlr_virtual_pointer_manager_v1) nor fake "
      "input (org_kde_kwin_fake_input)");
}

}  // namespace wayland_harness
