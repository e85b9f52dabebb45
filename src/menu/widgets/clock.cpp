// SPDX-License-Identifier: GPL-2.0-or-later
// The title bar's clock and date, redrawn whenever a waiting loop sees the time
// of day change, and the rising tone sweep that keeps the clock going.
#include "menu/widgets/clock.h"

#include <array>

#include "menu/widgets/drawing.h"

namespace zeb {
namespace {

// Each name right-aligned in 10 characters and followed by one blank.
constexpr std::array<std::string_view, 12> kMonths = {
    "   January ", "  February ", "     March ", "     April ", "       May ", "      June ",
    "      July ", "    August ", " September ", "   October ", "  November ", "  December ",
};
static_assert(kMonths[8].size() == 11 && kMonths[11].size() == 11);

// Title-bar cells (row 2): time in 37-44, month/day/comma in 60-73, year in 75-78;
// column 74 is never written, so the face shows between the comma and the year.
constexpr int kClockRow = 2;
constexpr int kTimeColumn = 37;
constexpr int kDateColumn = 60;
constexpr int kYearColumn = 75;
static_assert(kDateColumn + 11 + 2 + 1 == kYearColumn - 1);

constexpr int kSweepFirst = 600;
constexpr int kSweepLast = 2000;
constexpr int kSweepStep = 40;
constexpr double kHertzPerTick = 7000;
static_assert((kSweepLast - kSweepFirst) / kSweepStep + 1 == 36);

}  // namespace

std::string_view MonthText(std::string_view monthDigits) {
  if (monthDigits.size() != 2 || monthDigits[0] < '0' || monthDigits[0] > '1' ||
      monthDigits[1] < '0' || monthDigits[1] > '9') {
    return {};
  }
  const int month = (monthDigits[0] - '0') * 10 + (monthDigits[1] - '0');
  if (month < 1 || month > 12) return {};
  return kMonths[month - 1];
}

void ShowClock(Pc& pc, std::string& lastTime) {
  pc.SetColor(colour::kBlack);
  const std::string today = pc.Today();
  pc.Locate(kClockRow, kYearColumn);
  pc.PrintText(today.size() >= 4 ? std::string_view(today).substr(today.size() - 4)
                                 : std::string_view(today),
               LineEnd::Yes);
  const std::string_view month = std::string_view(today).substr(0, 2);
  const std::string day = today.size() >= 5 ? today.substr(3, 2) : std::string();
  if (const std::string_view name = MonthText(month); !name.empty()) {
    pc.Locate(kClockRow, kDateColumn);
    pc.PrintText(std::string(name) + day + ",", LineEnd::Yes);
  }
  // The text printed is the text remembered, so a second that turns between the
  // two is redrawn at the next pass rather than skipped.
  const std::string time = pc.TimeOfDay();
  pc.Locate(kClockRow, kTimeColumn);
  pc.PrintText(time, LineEnd::Yes);
  lastTime = time;
}

void RefreshClock(Pc& pc, std::string& lastTime) {
  if (pc.TimeOfDay() != lastTime) ShowClock(pc, lastTime);
}

void PlaySweep(Pc& pc, std::string& lastTime) {
  for (int hertz = kSweepFirst; hertz <= kSweepLast; hertz += kSweepStep) {
    RefreshClock(pc, lastTime);
    pc.Sound(hertz, hertz / kHertzPerTick);
  }
}

}  // namespace zeb
