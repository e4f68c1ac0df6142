#pragma once

// Makes /tmp/.X11-unix, the folder of every X server's socket, as a system does at boot: root's,
// open to all, sticky. Where it is missing, a compositor's Xwayland running as the desktop's
// unprivileged user (sway's, GNOME Shell's) would make it that user's, and the X servers of root
// that other tests start (KWin's Xwayland) refuse a folder that is neither root's nor theirs.
void MakeX11SocketFolder();
