#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Tells the user about an error: one line on stderr, and a message box where the platform can show
// windows. Not on the offscreen platform, where nobody could close a box.

// For a start-up failure: waits until the box is closed.
void ReportError(const QString& text);

// For a failure while the greeting runs: returns at once, so the message loop keeps running. Shows
// the text in `open_box` if one is still open rather than stacking boxes; returns the box now
// showing, or nullptr where none can be shown.
QMessageBox* ShowError(QWidget* window, QMessageBox* open_box, const QString& text);
