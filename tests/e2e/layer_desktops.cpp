/*
 * Lists the desktops as starters that launch nothing until called, each holding its own copy of
 * the size.
 */
#include "layer_desktops.h"

#include "kwin_desktop.h"
#include "sway_desktop.h"

std::vector<LayerDesktop> LayerDesktops(int width, int height) {
  return {{"Sway", [=] { return std::make_unique<SwayDesktop>(width, height); }},
          {"Kwin", [=] { return std::make_unique<KwinDesktop>(width, height); }}};
}
