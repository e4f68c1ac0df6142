#pragma once

// Makes /tmp/.X11-unix, the folder of every X server's socket, as a system does at boot: root's,
// open to all, sticky. Where it is missing, a compositor's Xwayland running as the desktop's
// unprivileged user (sway's, GNOME Shell's) would make it that user's, and the X servers of root
// that other tests start (KWin's Xwayland) refuse a folder that is neither root's nor theirs.
void MakeX11SocketFolder();

// The same for /tmp/.ICE-unix, the folder of X11's Inter-Client Exchange sockets, in which GNOME's
// session manager listens for its clients: gnome-session refuses to start where the folder is
// neither root's nor open to all.
void MakeIceSocketFolder();
