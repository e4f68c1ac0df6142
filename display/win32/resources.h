#pragma once

// The ids of the resources in greeting.rc, for the code that loads them. Plain macros, as the
// resource compiler reads nothing else.
#define ERROR_BOX 100
#define ERROR_BOX_ICON 101
#define ERROR_BOX_TEXT 102
