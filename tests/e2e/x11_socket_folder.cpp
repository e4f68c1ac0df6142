#include "x11_socket_folder.h"

#include <sys/stat.h>

void MakeX11SocketFolder() {
  const char* folder = "/tmp/.X11-unix";
  if (mkdir(folder, 0700) == 0) chmod(folder, 01777);
}
