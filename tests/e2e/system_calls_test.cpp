// Nothing escapes the greeting. Run under strace in a user's session, it opens no file for writing,
// changes nothing on disk, uses no socket but its display's and starts no other program: as a
// screensaver, it runs unattended on a desktop that is not its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "background_click.h"
#include "greeting_session.h"
#include "system_call_trace.h"
#include "temp_dir.h"
#include "x11/fake_input.h"
#include "x11/poll_until.h"

using namespace std::chrono_literals;

namespace {

constexpr ScreenSize kScreen{1024, 768};
// Long enough for every timer to fire, the phrase's included.
constexpr auto kRunTime = 6500ms;
constexpr auto kTraceTimeout = 5s;

// Every call that could write, connect or start something; signals would only clutter the trace.
constexpr const char* kTracedCalls =
    "trace=open,openat,openat2,creat,mkdir,mkdirat,rmdir,rename,renameat,renameat2,unlink,unlinkat,link,linkat,"
    "symlink,symlinkat,truncate,socket,connect,execve,execveat,fork,vfork,clone,clone3";

using CallTest = std::function<bool(const SystemCall&)>;

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* candidate) { return name == candidate; });
}

// Whether `flag`, such as O_CREAT, is among the arguments outside their quoted strings.
bool HasFlag(const SystemCall& call, const char* flag) {
  const std::string bare = std::regex_replace(call.arguments, std::regex(R"("(\\.|[^"\\])*")"), "\"\"");
  return std::regex_search(bare, std::regex(std::string("\\b") + flag + "\\b"));
}

bool OpensForWriting(const SystemCall& call) {
  if (call.name == "creat") return true;
  if (!IsOneOf(call.name, {"open", "openat", "openat2"})) return false;
  constexpr const char* kWritingFlags[] = {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC"};
  return std::any_of(std::begin(kWritingFlags), std::end(kWritingFlags),
                     [&](const char* flag) { return HasFlag(call, flag); });
}

// A failed attempt changes nothing: Qt tries to make XDG_RUNTIME_DIR, which a session has made already.
bool ChangesFiles(const SystemCall& call) {
  return IsOneOf(call.name, {"mkdir", "mkdirat", "rmdir", "rename", "renameat", "renameat2", "unlink", "unlinkat",
                             "link", "linkat", "symlink", "symlinkat", "truncate"}) &&
         !call.result.starts_with("-1");
}

bool OpensANetworkSocket(const SystemCall& call) {
  return call.name == "socket" && !call.arguments.starts_with("AF_UNIX,");
}

CallTest ConnectsElsewhereThan(const std::string& display_name) {
  // The X server listens on a socket named after its display number, in the file system and in the
  // abstract name space (@).
  const std::string socket = "\"/tmp/.X11-unix/X" + display_name.substr(1) + "\"";
  return [=](const SystemCall& call) {
    return call.name == "connect" && call.arguments.find("sun_path=" + socket) == std::string::npos &&
           call.arguments.find("sun_path=@" + socket) == std::string::npos;
  };
}

// Threads share the process; anything else is a new process.
bool StartsAProcess(const SystemCall& call) {
  return IsOneOf(call.name, {"fork", "vfork"}) ||
         (IsOneOf(call.name, {"clone", "clone3"}) && !HasFlag(call, "CLONE_THREAD"));
}

bool RunsAProgram(const SystemCall& call) { return IsOneOf(call.name, {"execve", "execveat"}); }

std::vector<std::string> Matching(const std::vector<SystemCall>& calls, const CallTest& test) {
  std::vector<std::string> lines;
  for (const SystemCall& call : calls)
    if (test(call)) lines.push_back(call.line);
  return lines;
}

TEST(SystemCalls, NothingEscapesTheGreeting) {
  const TempDir runtime, traces;
  const std::filesystem::path prefix = traces.path() / "trace";
  SessionSetup setup;
  // -DD keeps the greeting in the process strace was started as, so its window names that pid, and
  // puts strace in a process group of its own, so it outlives the greeting to finish the trace.
  setup.command = {"strace", "-DD", "-ff", "-s", "4096", "-o", prefix.string()};
  setup.command.insert(setup.command.end(), {"-e", kTracedCalls, "-e", "signal=none", GREETING_BINARY});
  setup.environment.Set("XDG_RUNTIME_DIR", runtime.path().string()).Unset("DBUS_SESSION_BUS_ADDRESS");
  GreetingSession session(kScreen, setup);
  ASSERT_TRUE(session.RunsFor(kRunTime)) << session.program().StandardError();

  x11_harness::Click(session.x(), WaitForBackgroundPoint(session), x11_harness::Button::kLeft);
  const auto status = session.program().WaitForExit(kExitTimeout);
  ASSERT_TRUE(status && status->exited && status->code == 0)
      << (status ? Describe(*status) : "still running") << ": " << session.program().StandardError();
  ASSERT_TRUE(x11_harness::PollUntil(kTraceTimeout, [&] { return TraceEnded(prefix, session.program().pid()); }))
      << "strace did not finish the trace";

  const std::vector<SystemCall> calls = ReadSystemCalls(prefix);
  ASSERT_FALSE(calls.empty()) << "strace recorded nothing";
  const std::vector<std::string> none;
  EXPECT_EQ(Matching(calls, OpensForWriting), none) << "opened for writing";
  EXPECT_EQ(Matching(calls, ChangesFiles), none) << "changed the file system";
  EXPECT_EQ(Matching(calls, OpensANetworkSocket), none) << "opened a socket other than a local one";
  EXPECT_EQ(Matching(calls, ConnectsElsewhereThan(session.display_name())), none)
      << "connected to something other than its display";
  EXPECT_EQ(Matching(calls, StartsAProcess), none) << "started a process";
  const std::vector<std::string> programs = Matching(calls, RunsAProgram);
  ASSERT_EQ(programs.size(), 1u) << "ran other programs: " << testing::PrintToString(programs);
  EXPECT_TRUE(programs.front().starts_with(std::string("execve(\"") + GREETING_BINARY + "\""))
      << "ran " << programs.front();
}

}  // namespace
