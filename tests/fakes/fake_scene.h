#pragma once

// A whole scene without a display: fake items, window and clock around a real Scene and a real
// random source. Every change the scene makes is written to one journal, in order.
#include <array>

#include "fakes.h"
#include "scene/layout.h"
#include "scene/scene.h"

// The items stand where the layout puts them; the window is as created unless a test gives a size.
// A long run keeps no journal, which would grow with every tick.
struct FakeScene {
  enum class Record { kJournal, kNothing };

  explicit FakeScene(int width = kWindow.width, int height = kWindow.height, Record record = Record::kJournal)
      : window(width, height, JournalFor(record)),
        items(MakeItems(JournalFor(record))),
        clock(JournalFor(record)),
        scene(window, Pointers(), clock, random) {}

  FakeItem& greeting() { return items[kGreeting]; }
  FakeItem& phrase() { return items[kPhrase]; }
  FakeItem& clock_face() { return items[kClock]; }
  // 0 … 5, bottom to top.
  FakeItem& snow_word(std::size_t index) { return items[kFirstSnowWord + index]; }
  FakeItem& crawler() { return items[kCrawler]; }

  // The items as a Scene takes them, for a scene of a test's own around these fakes.
  Scene::Items Pointers() {
    Scene::Items pointers{};
    for (std::size_t i = 0; i < items.size(); ++i) pointers[i] = &items[i];
    return pointers;
  }

  Journal journal;
  FakeWindow window;
  std::array<FakeItem, kItemCount> items;
  FakeClock clock;
  RandomSource random{clock};
  Scene scene;

 private:
  Journal* JournalFor(Record record) { return record == Record::kJournal ? &journal : nullptr; }
  static std::array<FakeItem, kItemCount> MakeItems(Journal* journal) {
    std::array<FakeItem, kItemCount> made;
    for (std::size_t i = 0; i < made.size(); ++i) {
      const ItemLayout& layout = kItems[i];
      made[i] = FakeItem(std::string(layout.name), layout.left, layout.top, std::string(layout.caption), journal);
    }
    return made;
  }
};
