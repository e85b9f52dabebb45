#pragma once
// The title bar's clock and date, and the rising tone sweep.
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace zeb {

// "   January " .. "  December " for "01".."12"; empty for anything else.
std::string_view MonthText(std::string_view monthDigits);

// Redraws time, date and year, then sets lastTime to the time of day.
void ShowClock(Screen& screen, std::string& lastTime);
// The refresh rule of every waiting loop: ShowClock when the time changed.
void RefreshClock(Screen& screen, std::string& lastTime);
// 36 tones from 600 to 2000 Hz, f/7000 ticks each, keeping the clock running.
void PlaySweep(Screen& screen, std::string& lastTime);

}  // namespace zeb
