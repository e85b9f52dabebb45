// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sleeping on the display connection itself. SDL's own wait has each event
// that comes during it wake the waiter a second time through a message sent
// on a connection of its own; waiting here on the connection's descriptor
// (beside the power-off signals') costs one wake per event. Only the X11
// connection is known (DisplayDescriptor); elsewhere the window keeps SDL's
// wait.
#include "pc/host/program_wait.h"

namespace zeb {

// Blocks until `display` or `signals` (either may be -1) is readable or
// `milliseconds` have passed.
WaitEnd WaitForDisplay(int display, int signals, int milliseconds);

}  // namespace zeb
