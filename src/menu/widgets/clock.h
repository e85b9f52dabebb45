// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The title bar's clock and date, and the rising tone sweep.
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

// "   January " .. "  December " for "01".."12"; empty for anything else.
std::string_view MonthText(std::string_view monthDigits);

// Redraws time, date and year, then sets lastTime to the time of day.
void ShowClock(Pc& pc, std::string& lastTime);
// The refresh rule of every waiting loop: ShowClock when the time changed.
void RefreshClock(Pc& pc, std::string& lastTime);
// 36 tones from 600 to 2000 Hz, f/7000 ticks each, keeping the clock running.
void PlaySweep(Pc& pc, std::string& lastTime);

}  // namespace zeb
