#pragma once

// A real X11Window on the test's X server, with the clock and random source of the core's tests.
#include <QSize>

#include "display/x11/x11_window.h"
#include "fakes.h"
#include "qt_printers.h"
#include "run_loop.h"
#include "x11/xvfb_server.h"

// The screen the test's X server starts with.
inline const QSize kTestScreen{1024, 768};

struct X11Scene {
  X11Scene() : window(clock, random, kTimers) {}

  // The item of kItems[index], found by its name.
  X11Item* Item(std::size_t index) const {
    return window.findChild<X11Item*>(QString::fromUtf8(kItems[index].name), Qt::FindDirectChildrenOnly);
  }

  FakeClock clock;
  RandomSource random{clock};
  X11Window window;
};
