// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// zebmenu's own desktop entry, and any entry whose program is zebmenu, stay
// out of the menu: launched from it, they would start a second PC on the
// drive the PC already runs on, which is refused.
#include "import/application.h"

namespace zeb {

// `judged` as it is, or Skipped for an entry that starts zebmenu.
Judgement WithoutOwnEntry(const DesktopFile& file, Judgement judged);

}  // namespace zeb
