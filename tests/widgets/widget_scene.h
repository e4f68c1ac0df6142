#pragma once

// A real GreetingWindow on the offscreen platform with a clock the test controls.
#include <QApplication>
#include <QLabel>

#include "display/widgets/greeting_window.h"
#include "qt_printers.h"
#include "room_support.h"
#include "run_loop.h"

struct WidgetScene {
  explicit WidgetScene(std::span<const TimerLayout> timers = kTimers) : window(clock, random, timers) {}

  // The label of kItems[index], found by its name.
  QLabel* Item(std::size_t index) const {
    return window.findChild<QLabel*>(QString::fromUtf8(kItems[index].name), Qt::FindDirectChildrenOnly);
  }
  QLabel* greeting() const { return Item(kGreeting); }
  QLabel* phrase() const { return Item(kPhrase); }
  QLabel* clock_face() const { return Item(kClock); }
  // 0 … 5, bottom to top.
  QLabel* snow_word(std::size_t index) const { return Item(kFirstSnowWord + index); }
  QLabel* crawler() const { return Item(kCrawler); }

  TestClock clock;
  RandomSource random{clock};
  GreetingWindow window;
};
