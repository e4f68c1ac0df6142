#pragma once

#include <wayland-server-core.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wayland_harness {

// A compositor of the tests' own, inside the test's process, for what no real compositor can be
// made to do on cue: configure a sky at 0 × 0, which the protocols allow, close it before its first
// configure, or move the seat's focus just so. It offers what the greeting's Wayland room binds,
// shows nothing, and keeps what the client asked of each surface. It runs only while the test turns
// its loop (RunUntil); the events sent between two turns reach the client together.
class TestCompositor {
 public:
  // The shell it offers: layers (wlr-layer-shell), or only windows (xdg-shell), alone or with GNOME's
  // own shell's global beside them, as Mutter offers them.
  enum class Shell { kLayers, kWindows, kGnomeWindows };

  struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };

  // A surface that a shell made a sky of (a layer surface or a toplevel), as the compositor sees it.
  struct Sky {
    wl_resource* surface = nullptr;
    wl_resource* xdg_surface = nullptr;  // for a toplevel
    wl_resource* role = nullptr;         // the layer surface, or the toplevel
    std::optional<int> output;           // the output it asked for (a toplevel: full screen on), by the order outputs were added
    bool committed = false;              // it committed with its role, as it must before a configure
    std::uint32_t configured = 0;        // the serial of the last configure sent, 0 before the first
    std::uint32_t acked = 0;             // the serial of the last configure it acknowledged
    bool closed = false;                 // told it is closed
    std::optional<Size> shown;           // the viewport's destination at its last commit of a buffer
    bool gone = false;                   // its role was destroyed
  };

  // Listens on a socket in `folder`, offering `shell`.
  TestCompositor(const std::filesystem::path& folder, Shell shell);
  ~TestCompositor();
  TestCompositor(const TestCompositor&) = delete;
  TestCompositor& operator=(const TestCompositor&) = delete;

  // What a client sets WAYLAND_DISPLAY to.
  const std::string& socket() const { return socket_; }

  // Adds an output of `size` pixels at scale 1, refreshing at 60 Hz.
  void AddOutput(Size size);
  // Takes away the output added `output`th, as when a monitor is unplugged, and closes the skies
  // that asked for it first where `closing_its_skies`, as some compositors do and others don't.
  void RemoveOutput(int output, bool closing_its_skies);

  // Answers the clients until `done` holds or `timeout` passes; whether it holds.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // Every sky made so far, gone ones too, in the order they were made.
  const std::list<Sky>& skies() const { return skies_; }
  // The first sky that has committed with its role and waits for its configure: any, or one that
  // asked for the output added `output`th.
  Sky* SkyWaitingForConfigure(std::optional<int> output = std::nullopt);

  // Sends `sky` a configure of `size`, full screen for a toplevel; returns its serial.
  std::uint32_t Configure(Sky& sky, Size size);
  // Tells a layer surface that it is closed, as a compositor does when its output goes.
  void Close(Sky& sky);
  // Gives the keyboard to `sky`, taking it from the surface that had it in the same breath.
  void GiveKeyboard(Sky& sky);
  // Takes the keyboard from the surface that has it, as when another program takes it.
  void TakeKeyboard();
  // Takes the keyboard from `sky` and gives it back in the same breath, as sway does when it
  // focuses a window below a layer surface that keeps the keyboard.
  void GiveKeyboardBack(Sky& sky);
  // Puts the pointer on `sky`, taking it from the surface that had it in the same breath.
  void GivePointer(Sky& sky);
  // Takes the pointer from the surface it is on, as when the cursor hides or another program
  // takes the seat.
  void TakePointer();
  // Types a key on `sky`, giving it the keyboard first where it has not: the space bar, pressed and
  // let go.
  void TypeKey(Sky& sky);

 private:
  // What the compositor does with one object's requests, called by the request's name; the
  // destructors (destroy, release) are done after it.
  struct Object {
    std::function<void(wl_resource* self, std::string_view request, const wl_argument* args)> requests = {};
    std::function<void()> destroyed = {};
  };
  struct Global {
    std::function<void(wl_client* client, std::uint32_t version, std::uint32_t id)> bind;
  };
  struct Surface;

  static int Dispatch(const void* implementation, void* target, std::uint32_t opcode, const wl_message* message,
                      wl_argument* args);
  static void Destroyed(wl_resource* resource);

  wl_resource* Make(wl_client* client, const wl_interface& interface, int version, std::uint32_t id,
                    Object object);
  // An object made by a request of `parent`'s, at `parent`'s version.
  wl_resource* Make(wl_resource* parent, const wl_interface& interface, std::uint32_t id, Object object);
  wl_global* AddGlobal(const wl_interface& interface, int version,
                       std::function<void(wl_client* client, std::uint32_t version, std::uint32_t id)> bind);
  void OfferShell(Shell shell);
  void OfferSeat();

  Surface& SurfaceOf(wl_object* surface);
  void MakeSurface(wl_resource* compositor, std::uint32_t id);
  void Commit(Surface& surface);
  void MakeLayerSurface(wl_resource* shell, const wl_argument* args);
  void MakeXdgSurface(wl_resource* wm_base, const wl_argument* args);
  // The place among the outputs of the one a request names, as bound by its client; nullopt for none.
  std::optional<int> OutputPlace(wl_object* output) const;
  void SendFrames();
  // Offers `device` (a keyboard or a pointer) on a seat, keeping it in `devices` while it lasts.
  wl_resource* MakeDevice(wl_resource* seat, const wl_interface& device, std::uint32_t id,
                          std::vector<wl_resource*>& devices);
  // Sends `send` to each of `devices` that the client which made `surface` has.
  static void ToDevicesOf(const std::vector<wl_resource*>& devices, wl_resource* surface,
                          const std::function<void(wl_resource* device)>& send);

  std::string socket_;
  wl_display* display_;
  wl_event_source* refresh_ = nullptr;
  std::list<Global> globals_;
  std::list<Object> objects_;
  std::list<Surface> surfaces_;
  std::list<Sky> skies_;
  std::vector<std::pair<wl_resource*, int>> output_bindings_;  // each with its output's place
  std::vector<wl_resource*> keyboards_;
  std::vector<wl_resource*> pointers_;
  wl_resource* keyboard_focus_ = nullptr;  // the surface that has the keyboard
  wl_resource* pointer_focus_ = nullptr;   // the surface the pointer is on
  std::vector<wl_resource*> frames_due_;  // the callbacks of committed frames, done at the next refresh
  std::uint32_t serial_ = 0;
  std::vector<wl_global*> outputs_;  // by the order they were added
};

}  // namespace wayland_harness
