#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A desktop's idle signal, as the --idle watcher hears it, one kind for each desktop: the desktop
// tells it, so the watcher wakes only when there is something to tell. A source is made told the
// time without input it waits for, and from then on says idle once each time that time passes since
// the last input: once an idle period, not again until input has come and the time has passed anew.
class IdleSource {
 public:
  // What the source heard since the last reading.
  struct Heard {
    bool idle = false;
    // Why the source is gone, in a few words, where it is.
    std::optional<std::string_view> gone;
  };

  virtual ~IdleSource() = default;

  // The descriptor that becomes readable when the source has something to read; -1 once the source
  // has told it is gone, where it has nothing more to tell.
  virtual int descriptor() const = 0;
  // Reads whatever has come, without waiting; read once before the first wait, for what came while
  // the source was made.
  virtual Heard Read() = 0;
};

// A desktop's idle source as it was opened: the source, or why there is none, in one sentence.
struct IdleOpening {
  std::unique_ptr<IdleSource> source;
  std::string problem;
  // Beside a source, a line the user is told once on start, where the desktop does something of its
  // own before the greeting would show.
  std::optional<std::string> notice = std::nullopt;
};
