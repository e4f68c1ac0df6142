#pragma once

// Becomes the --idle watcher: execs its program of its own, which has no Qt, so that the process that
// waits all day holds none of the greeting's libraries (program_locations.h). `argv`, the greeting's
// own, goes on as it is, argv[0] included, so that the watcher names itself as the greeting does and
// reads the same command line. Returns only where that program cannot run: after one line on stderr,
// with status 1.
int StartIdleWatcher(char* argv[]);
