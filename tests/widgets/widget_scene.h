#pragma once

// A real GreetingWindow on the offscreen platform with a clock the test controls.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "display/widgets/greeting_window.h"
#include "qt_printers.h"
#include "room_support.h"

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

  // Runs the message loop until something ends it or `ms` pass; returns the loop's exit status, or
  // kStillRunning. The deadline dies with the call, so it cannot end a later test's loop.
  static int RunFor(int ms) {
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    deadline.start(ms);
    return QCoreApplication::exec();
  }

  TestClock clock;
  RandomSource random{clock};
  GreetingWindow window;
};
