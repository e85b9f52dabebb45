// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// MORE of DOS: its input a screen at a time, "-- More --" on the last row
// until a key is pressed. Long lines take as many rows as the page wraps them
// into.
#include <functional>

#include "dos/shell/line_source.h"
#include "dos/shell/tools/text_output.h"

namespace zeb {

enum class KeyAnswer { Go, Stop };

struct PageSize {
  int rows = 25;
  int columns = 80;
};

// `waitForKey` waits at "-- More --" (Stop: Ctrl+C). Returns Stop when the
// user stopped it before the end of `in`.
KeyAnswer PageLines(LineSource& in, TextOutput& out, const std::function<KeyAnswer()>& waitForKey,
                    PageSize size = {});

}  // namespace zeb
