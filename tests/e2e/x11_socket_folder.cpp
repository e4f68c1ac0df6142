/*
 * Creates the socket folders through one helper, which leaves a folder that already exists
 * untouched.
 */
#include "x11_socket_folder.h"

#include <sys/stat.h>

namespace {

void MakeSharedSocketFolder(const char* folder) {
  // The umask can strip bits from mkdir's mode, so chmod sets the final one.
  if (mkdir(folder, 0700) == 0) chmod(folder, 01777);
}

}  // namespace

void MakeX11SocketFolder() { MakeSharedSocketFolder("/tmp/.X11-unix"); }

void MakeIceSocketFolder() { MakeSharedSocketFolder("/tmp/.ICE-unix"); }
