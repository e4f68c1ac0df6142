/*
 * The fakes write to one journal through a pointer they do not own, so it must outlive them; null
 * turns recording off. Only calls through the interfaces leave entries: a test that assigns a
 * public field sets up state silently. Entries from items, window and clock mix in call order,
 * which lets a test check the sequence across them.
 */
#pragma once

// Fake items, window and clock for the core's tests: plain values the test sets and reads, and a
// journal that records every change the code under test makes, in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/item.h"
#include "base/random_source.h"
#include "base/window.h"

using Journal = std::vector<std::string>;

class FakeItem final : public Item {
 public:
  FakeItem() = default;
  FakeItem(std::string name, int left, int top, std::string caption, Journal* journal = nullptr)
      : name(std::move(name)), left(left), top(top), caption(std::move(caption)), journal_(journal) {}

  int Left() const override { return left; }
  int Top() const override { return top; }
  // Notes the move even when the value is unchanged: SetLeft(5) on an item named "clock" adds
  // "clock.Left=5" each time.
  void SetLeft(int value) override { Note("Left", std::to_string(left = value)); }
  void SetTop(int value) override { Note("Top", std::to_string(top = value)); }
  void SetCaption(std::string_view value) override {
    // An unchanged caption leaves no entry, unlike an unchanged position.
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
  FakeWindow(int width, int height, Journal* journal = nullptr) : width(width), height(height), journal_(journal) {}

  int Width() const override { return width; }
  int Height() const override { return height; }
  void KeepAboveOthers() override {
    kept_above = true;
    Note("KeepAboveOthers");
  }
  void FillScreen() override {
    fills_screen = true;
    Note("FillScreen");
  }
  void HidePointer() override {
    pointer_hidden = true;
    Note("HidePointer");
  }
  // Only keeps the status and returns, so the caller runs on; a later call overwrites it, and the
  // journal gets nothing.
  void EndProgram(int status) override { exit_status = status; }

  int width, height;
  bool kept_above = false;
  bool fills_screen = false;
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
  explicit FakeClock(Journal* journal = nullptr) : journal_(journal) {}

  std::string_view TimeText() override { return text; }
  std::uint32_t Counter() override {
    // Every read of the counter is noted, since reseeding is what reads it.
    if (journal_) journal_->push_back("Reseed");
    return counter;
  }

  // Stands still until the test changes it.
  std::int64_t Microseconds() override { return microseconds; }

  std::string text = "13:05:07";
  std::uint32_t counter = 20261231;
  std::int64_t microseconds = 0;

 private:
  Journal* journal_;
};

// What the code under test should have drawn: a second random source reseeded from the same counter.
class Replay {
 public:
  explicit Replay(std::uint32_t counter) {
    // The counter must be in place before the reseed reads it.
    clock_.counter = counter;
    random_.Reseed();
  }
  // Matches only if the draws come in the same order with the same ranges as in the code under
  // test.
  int Draw(int n) { return random_.Draw(n); }
  void Reseed() { random_.Reseed(); }

 private:
  FakeClock clock_;
  // Declared after clock_, because members are built in that order and this one is built from it.
  RandomSource random_{clock_};
};
