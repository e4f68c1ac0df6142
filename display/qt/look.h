#pragma once

#include <QColor>
#include <QFont>

#include "scene/layout.h"

// Turns the layout's colours and fonts into what this desktop has.

// The layout names Windows faces; this maps them to faces a Linux desktop has. Call it once, before
// the first ToQFont.
void SubstituteWindowsFaces();

// The desktop's two colours come from Qt's palette, as long as they read clearly on the window.
QColor ToQColor(const Colour& colour);
QFont ToQFont(const Font& font);
