#pragma once

#include <filesystem>

// The greeting and its --idle watcher find each other where the package puts them, the greeting in
// games/ and the watcher, which no one starts by hand, off the PATH in libexec/new-year-greeting/;
// the build tree lays them out alike, so that one relative path serves both. Each is found from the
// folder of the program that runs, as the kernel holds it, whatever path or link started it.

// For the greeting: the watcher's program.
std::filesystem::path IdleWatcherProgram();
// For the watcher: the greeting's program.
std::filesystem::path GreetingProgram();
