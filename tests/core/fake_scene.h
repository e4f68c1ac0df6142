#pragma once

// A whole scene without a display: fake items, window and clock around a real TForm1 and a real
// random source. Every change the handlers make is written to one journal, in order.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "scene/layout.h"
#include "scene/tform1.h"

using Journal = std::vector<std::string>;

class FakeItem final : public Item {
 public:
  FakeItem() = default;
  FakeItem(const ItemLayout& layout, Journal* journal)
      : name(layout.name), left(layout.left), top(layout.top), caption(layout.caption), journal_(journal) {}

  int Left() const override { return left; }
  int Top() const override { return top; }
  void SetLeft(int value) override { Note("Left", std::to_string(left = value)); }
  void SetTop(int value) override { Note("Top", std::to_string(top = value)); }
  void SetCaption(std::string_view value) override {
    if (value == caption) return;
    Note("Caption", caption = value);
  }

  std::string name;
  int left = 0, top = 0;
  std::string caption;

 private:
  void Note(const char* property, const std::string& value) {
    if (journal_) journal_->push_back(name + "." + property + "=" + value);
  }
  Journal* journal_ = nullptr;
};

class FakeWindow final : public Window {
 public:
  FakeWindow(int width, int height, Journal* journal) : width(width), height(height), journal_(journal) {}

  int ClientWidth() const override { return width; }
  int ClientHeight() const override { return height; }
  void SetFormStyle(FormStyle value) override {
    style = value;
    Note("FormStyle");
  }
  void SetWindowState(WindowState value) override {
    state = value;
    Note("WindowState");
  }
  void HidePointer() override {
    pointer_hidden = true;
    Note("HidePointer");
  }
  void EndProgram(int status) override { exit_status = status; }

  int width, height;
  FormStyle style = FormStyle::fsNormal;
  WindowState state = WindowState::wsNormal;
  bool pointer_hidden = false;
  std::optional<int> exit_status;

 private:
  void Note(const char* entry) {
    if (journal_) journal_->push_back(entry);
  }
  Journal* journal_;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(Journal* journal) : journal_(journal) {}

  std::string_view TimeText() override { return text; }
  std::uint32_t Counter() override {
    if (journal_) journal_->push_back("Reseed");
    return counter;
  }

  std::string text = "13:05:07";
  std::uint32_t counter = 20261231;

 private:
  Journal* journal_;
};

// What the handlers should have drawn: a second random source reseeded from the same counter.
class Replay {
 public:
  explicit Replay(std::uint32_t counter) {
    clock_.counter = counter;
    random_.Reseed();
  }
  int Draw(int n) { return random_.Draw(n); }
  void Reseed() { random_.Reseed(); }

 private:
  FakeClock clock_{nullptr};
  RandomSource random_{clock_};
};

// The items stand where the layout puts them; the client area is as loaded unless a test gives one.
// A long run keeps no journal, which would grow with every tick.
struct FakeScene {
  enum class Record { kJournal, kNothing };

  explicit FakeScene(int width = kForm.client_width, int height = kForm.client_height, Record record = Record::kJournal)
      : window(width, height, JournalFor(record)),
        items(MakeItems(JournalFor(record))),
        clock(JournalFor(record)),
        form(window, Pointers(), clock, random) {}

  // Label(1) … Label(10), as the layout names them.
  FakeItem& Label(int number) { return items[static_cast<std::size_t>(number - 1)]; }
  // The items as a TForm1 takes them, for a form of a test's own around this scene.
  TForm1::Items Pointers() {
    TForm1::Items pointers{};
    for (std::size_t i = 0; i < items.size(); ++i) pointers[i] = &items[i];
    return pointers;
  }

  Journal journal;
  FakeWindow window;
  std::array<FakeItem, 10> items;
  FakeClock clock;
  RandomSource random{clock};
  TForm1 form;

 private:
  Journal* JournalFor(Record record) { return record == Record::kJournal ? &journal : nullptr; }
  static std::array<FakeItem, 10> MakeItems(Journal* journal) {
    std::array<FakeItem, 10> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = FakeItem(kItems[i], journal);
    return made;
  }
};
