#include "display/x11/x11_idle_source.h"

#include <xcb/sync.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "display/x11/x11_own_connection.h"
#include "display/x11/x11_reply.h"

namespace {

constexpr std::string_view kIdleTimeCounter = "IDLETIME";

// A client states the version of XSync it speaks before its first request of it.
constexpr std::uint8_t kSyncMajor = 3, kSyncMinor = 1;

// The server's IDLETIME counter; XCB_NONE where it has none. Each counter in the reply is its id
// (4 bytes), its resolution (8), its name's length (2) and the name, padded to 4 bytes: read from
// the wire as it is, for xcb's own reader takes the name from 2 bytes too far, where its struct
// pads the length to 4.
xcb_sync_counter_t IdleTimeCounter(xcb_connection_t* connection) {
  const ReplyPointer<xcb_sync_list_system_counters_reply_t> counters(
      xcb_sync_list_system_counters_reply(connection, xcb_sync_list_system_counters(connection), nullptr),
      &std::free);
  if (!counters) return XCB_NONE;
  constexpr std::size_t kHead = 14;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(counters.get() + 1);
  const std::size_t size = std::size_t{counters->length} * 4;
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < counters->counters_len && at + kHead <= size; ++i) {
    xcb_sync_counter_t counter = 0;
    std::uint16_t name_length = 0;
    std::memcpy(&counter, bytes + at, sizeof counter);
    std::memcpy(&name_length, bytes + at + 12, sizeof name_length);
    if (at + kHead + name_length > size) break;
    const std::string_view name(reinterpret_cast<const char*>(bytes + at + kHead), name_length);
    if (name == kIdleTimeCounter) return counter;
    at += (kHead + name_length + 3) / 4 * 4;
  }
  return XCB_NONE;
}

class X11IdleSource final : public IdleSource {
 public:
  // `connection` speaks XSync, whose events begin at `first_event`.
  X11IdleSource(X11OwnConnection connection, std::uint8_t first_event)
      : connection_(std::move(connection)), alarm_notify_(first_event + XCB_SYNC_ALARM_NOTIFY) {}

  // A positive transition with no delta stays active after it fires (XSync's rule: only the
  // comparisons go inactive): the server tells each time the counter climbs to the time again,
  // after input has reset it, and never while it climbs on past it.
  void SetAlarm(xcb_sync_counter_t idle_time, std::chrono::milliseconds without_input) {
    const auto milliseconds = static_cast<std::uint64_t>(without_input.count());
    xcb_sync_create_alarm_value_list_t alarm{};
    alarm.counter = idle_time;
    alarm.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
    alarm.value = {static_cast<std::int32_t>(milliseconds >> 32), static_cast<std::uint32_t>(milliseconds)};
    alarm.testType = XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION;
    alarm.delta = {0, 0};
    alarm.events = 1;
    xcb_sync_create_alarm_aux(connection_.get(), xcb_generate_id(connection_.get()),
                              XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                  XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                              &alarm);
    xcb_flush(connection_.get());
  }

  int descriptor() const override { return xcb_get_file_descriptor(connection_.get()); }

  Heard Read() override {
    Heard heard;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
      if ((event->response_type & 0x7f) == alarm_notify_) heard.idle = true;
      std::free(event);
    }
    if (xcb_connection_has_error(connection_.get())) heard.gone = "the X server went away";
    return heard;
  }

 private:
  X11OwnConnection connection_;
  std::uint8_t alarm_notify_;
};

}  // namespace

IdleOpening OpenX11IdleSource(std::chrono::milliseconds without_input) {
  X11Opening opened = ConnectToX11Display();
  if (!opened.connection) return {nullptr, std::move(opened.problem)};
  X11OwnConnection& connection = opened.connection;
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection.get(), &xcb_sync_id);
  const ReplyPointer<xcb_sync_initialize_reply_t> version(
      sync != nullptr && sync->present
          ? xcb_sync_initialize_reply(connection.get(), xcb_sync_initialize(connection.get(), kSyncMajor, kSyncMinor),
                                      nullptr)
          : nullptr,
      &std::free);
  const xcb_sync_counter_t idle_time = version ? IdleTimeCounter(connection.get()) : XCB_NONE;
  if (idle_time == XCB_NONE) return {nullptr, "the X server tells no idle time (XSync's IDLETIME counter)"};
  const std::uint8_t first_event = sync->first_event;
  auto source = std::make_unique<X11IdleSource>(std::move(connection), first_event);
  source->SetAlarm(idle_time, without_input);
  return {std::move(source), {}};
}
