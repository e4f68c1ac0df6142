#pragma once

#include <QApplication>
#include <memory>

// Connects to the display. Where there is none, says so in one line on stderr and ends the program
// with status 1: Qt alone would print a screenful of plugin advice and abort with a core dump.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

// Starts Qt on no display at all, for a room that speaks to its display server by itself: Qt then
// draws the captions, reads the locale and runs the event loop, and opens no connection and loads no
// GL of its own.
std::unique_ptr<QGuiApplication> StartQtWithoutDisplay(int& argc, char** argv);
