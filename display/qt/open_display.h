#pragma once

#include <QApplication>
#include <memory>

// Connects to the display. Where there is none, says so in one line on stderr and ends the program
// with status 1: Qt alone would print a screenful of plugin advice and abort with a core dump.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);
