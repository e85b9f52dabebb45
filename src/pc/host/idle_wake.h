// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How long an idle point of a real-time backend may sleep before something
// other than input can change the picture or the program's state: the clock's
// next second, the end of a sleep or tone, the text page's next blink phase.
// Input wakes the sleeper by itself.
#include <cstdint>
#include <optional>

#include "pc/pc.h"

namespace zeb {

// A held button is acted on again at every pass of a waiting loop, so the
// loops keep the pace they had when the window polled flat out.
inline constexpr double kHeldButtonPollSeconds = 0.010;
// Sleeps until a clock second or blink phase end this much after it, so a
// timer of whole milliseconds never wakes a hair too early.
inline constexpr double kWakeMargin = 0.001;

// Seconds from `now` until the next whole second of the clock has passed
// for both of its readers: the time of day (whole seconds) and the
// seconds-since-midnight counter (whole timer ticks), so a deadline set to a
// whole second is due once the sleep ends.
double SecondsToNextClockSecond(const LocalTime& now);

// The longest sleep allowed at an idle point of `pc` at `uptime` seconds since
// power-on; `waitLeft` as in Backend::Idle. Never negative.
double IdleSleepSeconds(const Pc& pc, const LocalTime& now, double uptime,
                        std::optional<double> waitLeft);

// The longest sleep beside a host program, whose output, end and input wake
// the sleeper themselves: until the text page's next blink phase while
// something on it blinks (the cursor, a blinking character), or a held
// button's next pass; none (no timer) otherwise.
std::optional<double> ProgramWaitSeconds(const Pc& pc, double uptime);

// Notices a waiting loop working through keys typed ahead: it takes one key a
// pass, so its next pass is due at once rather than at the next clock second.
class TypeAheadWatch {
 public:
  // True when keys wait and one was read since the last call.
  bool BeingRead(const InputState& input);

 private:
  std::uint64_t keysRead_ = 0;
};

}  // namespace zeb
