#pragma once

#include <QString>

class QMessageBox;
class QWindow;

// Tells the user about an error: one line on stderr, and a message box where the platform can show
// windows. Not on the offscreen platform, where nobody could close a box.

// For a start-up failure: waits until the box is closed.
void ReportError(const QString& text);

// For a failure while the greeting runs: returns at once, so the message loop keeps running. The box
// stays above `window`, the greeting's, and holds its input until closed. Shows the text in
// `open_box` if one is still open rather than stacking boxes; returns the box now showing, or
// nullptr where none can be shown.
QMessageBox* ShowError(QWindow* window, QMessageBox* open_box, const QString& text);
