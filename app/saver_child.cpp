/*
 * Tracks one child by pid_, where 0 means none: Start sets it, Reap clears it, and signals go out
 * only in between. An ended child keeps its pid until reaped, so a late signal cannot reach
 * another process. Start overwrites pid_, so the previous child must be reaped first.
 */
#include "app/saver_child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/program_locations.h"

extern char** environ;

SaverChild::SaverChild(std::string name) : name_(std::move(name)), program_(GreetingProgram()) {}

SaverChild::~SaverChild() {
  // SIGKILL cannot be caught or blocked, so the blocking wait below does not depend on the child's
  // cooperation.
  Kill();
  if (pid_ != 0) waitpid(pid_, nullptr, 0);
}

// The screensaver starts with the signals as a program starts: the watcher's own blocked SIGTERM
// and SIGCHLD, which it reads through its loop, are no business of the screensaver's.
bool SaverChild::Start() {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char saver[] = "--saver";
  char* const arguments[] = {name_.data(), saver, nullptr};
  const int error = posix_spawn(&pid_, program_.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  if (error == 0) return true;
  // A failed posix_spawn leaves the pid unspecified; 0 keeps Kill and Reap off a stray process.
  pid_ = 0;
  std::fprintf(stderr, "%s: cannot start the screensaver: %s\n", program_invocation_short_name, std::strerror(error));
  return false;
}

void SaverChild::Terminate() {
  if (pid_ != 0) kill(pid_, SIGTERM);
}

void SaverChild::Kill() {
  if (pid_ != 0) kill(pid_, SIGKILL);
}

bool SaverChild::Reap() {
  if (pid_ == 0) return true;
  if (waitpid(pid_, nullptr, WNOHANG) != pid_) return false;
  pid_ = 0;
  return true;
}
