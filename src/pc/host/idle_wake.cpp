// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/idle_wake.h"

#include <algorithm>
#include <cmath>

#include "pc/render/text_blink.h"

namespace zeb {
namespace {

// Finds how long a waiting loop may sleep by taking the smallest of several deadlines.
// IdleSleepSeconds starts from the clock's next second and so always has a limit, while
// ProgramWaitSeconds starts with none and returns one only if something blinks, a button is held
// or a wake time is set.
constexpr double kSecondsPerMinute = 60, kSecondsPerHour = 3600;

}  // namespace

double SecondsToNextClockSecond(const LocalTime& now) {
  const double seconds = now.hour * kSecondsPerHour + now.minute * kSecondsPerMinute + now.second;
  const double next = std::floor(seconds) + 1;
  // The first tick after the one under way at `next`: a tick that began just
  // at `next` may read a hair below it in floating point, the following one
  // never does.
  const double tick = (std::floor(next * kTimerTicksPerSecond) + 1) / kTimerTicksPerSecond;
  return std::max(0.0, tick - seconds);
}

double IdleSleepSeconds(const Pc& pc, const LocalTime& now, double uptime,
                        std::optional<double> waitLeft) {
  double sleep = SecondsToNextClockSecond(now) + kWakeMargin;
  if (pc.Mode() == DisplayMode::Text) {
    sleep = std::min(sleep, SecondsToNextBlinkPhase(uptime) + kWakeMargin);
  }
  if (waitLeft) sleep = std::min(sleep, *waitLeft);
  if (pc.Input().heldButtons != 0) sleep = std::min(sleep, kHeldButtonPollSeconds);
  // A `waitLeft` already past is negative; zero lets the loop go on at once.
  return std::max(0.0, sleep);
}

namespace {

constexpr std::uint8_t kBlinkBit = 0x80;

bool SomethingBlinks(const Pc& pc) {
  if (pc.Mode() != DisplayMode::Text) return false;
  if (pc.CursorShape() == TextCursor::Shown) return true;
  if (pc.TextBit7Mode() != TextBit7::Blink) return false;
  const auto& cells = pc.Text().cells;
  return std::any_of(cells.begin(), cells.end(),
                     [](const TextCell& cell) { return (cell.attribute & kBlinkBit) != 0; });
}

}  // namespace

std::optional<double> ProgramWaitSeconds(const Pc& pc, double uptime) {
  std::optional<double> sleep;
  if (SomethingBlinks(pc)) sleep = SecondsToNextBlinkPhase(uptime) + kWakeMargin;
  // The 1 only stands for "no limit yet": it is longer than the 0.010 of a held button, which
  // therefore wins.
  if (pc.Input().heldButtons != 0) sleep = std::min(sleep.value_or(1), kHeldButtonPollSeconds);
  if (const std::optional<double> wake = pc.WakeTime()) {
    const double due = std::max(0.0, *wake - uptime) + kWakeMargin;
    sleep = std::min(sleep.value_or(due), due);
  }
  return sleep;
}

bool TypeAheadWatch::BeingRead(const InputState& input) {
  const bool read = !input.keys.empty() && input.keysRead != keysRead_;
  // Updated even when no keys wait, so a read that emptied the queue is not reported later, when
  // new keys arrive.
  keysRead_ = input.keysRead;
  return read;
}

}  // namespace zeb
