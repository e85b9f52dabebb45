// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Raised at an idle point when the PC is switched off (window closed, script
// ended or `quit`). It unwinds every program running on the PC; it is not an
// error, so the menu's error restart lets it pass.
namespace zeb {
struct PowerOff {};
}  // namespace zeb
