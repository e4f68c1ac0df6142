#pragma once

#include "x11/image.h"
#include "x11/x_connection.h"

namespace x11_harness {

// Input as if from real devices, through the XTest extension: the server delivers it to whichever
// window is under the pointer or has the focus, exactly as it would a person's. Each call returns
// once the server has processed the events.

// Buttons as X numbers them: a wheel's turn is a press and release of a button of its own.
enum class Button { kLeft = 1, kMiddle = 2, kRight = 3, kWheelUp = 4, kWheelRight = 7 };

void MovePointer(XConnection& connection, Point to);
// Moves the pointer by `dx`, `dy` from where it is, as a mouse does: some clients see only relative
// motion.
void MovePointerBy(XConnection& connection, int dx, int dy);
void PressButton(XConnection& connection, Button button);
void ReleaseButton(XConnection& connection, Button button);
// Moves to `at`, then presses and releases `button` there.
void Click(XConnection& connection, Point at, Button button);
// Presses and releases the key with the keysym name `key`, such as "Escape" or "space".
void TapKey(XConnection& connection, const char* key);

}  // namespace x11_harness
