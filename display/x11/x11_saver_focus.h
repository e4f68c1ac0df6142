#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QTimer>
#include <cstdint>
#include <vector>

// The keyboard's focus while the screensaver shows (--saver). Its windows hold it, so that no key it
// hears reaches another window: a window that takes the focus meanwhile (a dialog that maps, a
// window manager focusing a new window) has it taken back at once, and is the one that gets it when
// the screensaver ends, as it would have without the screensaver. A program that takes it back each
// time, within a second of the last, is let have it after a few times rather than fought for ever.
// A grab takes the keyboard from whoever has the focus: one that takes it from the screensaver's
// window, a locker's, ends the screensaver with status 0, rather than let it run on unseen below
// the locker: the locker then shows alone, the daemon sees its screensaver end, and the user comes
// back to the locker and nothing else.
class X11SaverFocus final : public QAbstractNativeEventFilter {
 public:
  // Remembers which window has the focus now.
  X11SaverFocus();
  // Gives the focus to the last window that wanted it and still shows, if the focus is still the
  // screensaver's; a window that took it for good keeps it.
  ~X11SaverFocus() override;
  X11SaverFocus(const X11SaverFocus&) = delete;
  X11SaverFocus& operator=(const X11SaverFocus&) = delete;

  // `windows` are the screensaver's, which show, and listen for their focus changes; the focus
  // moves to the first.
  void Hold(std::vector<xcb_window_t> windows);

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;

 private:
  struct Focus {
    xcb_window_t window;
    std::uint8_t revert_to;
    bool operator==(const Focus&) const = default;
  };

  bool IsOurs(xcb_window_t window) const;
  void TakeBackFrom(const Focus& taker);

  std::vector<xcb_window_t> windows_;
  std::vector<Focus> wanted_;  // the window that had the focus at the start and each that took it since, last taker last
  int takes_in_a_row_ = 0;     // of the focus from the screensaver, each within a second of the last
  QTimer calm_;                // a second since the last take
  bool yielded_ = false;
};
