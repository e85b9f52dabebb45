// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse driver, waits, speaker and clock of the emulated PC.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pc/host/power_signals.h"
#include "pc/pc.h"
#include "pc/power_off.h"

namespace zeb {
namespace {
// Serves mouse driver calls, waits, tones and the clock on top of the backend. Sleeping, working
// and the tones that hold up a program share WaitFor, which idles the backend until a deadline and
// looks for a power-off request before each pass. The pointer is kept as the host gave it and
// confined to the driver's range when it is read. The clock is the backend's with the PC's own
// shift applied.
constexpr double kBeepHertz = 800;
constexpr double kBeepSeconds = 0.25;
}  // namespace

MouseState Pc::MousePosition() const {
  // Clamping changes the result, not the stored pointer, so the old position comes back once a
  // narrowed range widens again.
  return MouseState{0, std::clamp(input_.pointerX, 0, kPageWidth - 1),
                    std::clamp(input_.pointerY, minY_, maxY_)};
}

MouseRegs Pc::MouseCall(int function, int cx, int dx) {
  MouseRegs regs{function, 0, cx, dx};
  switch (function) {
    case 0:  // reset: cursor hidden, full range, pointer stays where it is
      hideCount_ = 1;
      minY_ = 0;
      maxY_ = kPageHeight - 1;
      regs.ax = mouseButtons_ > 0 ? -1 : 0;
      regs.bx = mouseButtons_;
      ++changes_;
      break;
    case 1:  // show: only undoes hides
      // Reset leaves the count at 1, so one show reveals the cursor; after two more hides it takes
      // three. Shows beyond zero do not add up.
      if (hideCount_ > 0 && --hideCount_ == 0) ++changes_;
      break;
    case 2:  // hide: nests
      if (hideCount_++ == 0) ++changes_;
      break;
    case 3: {
      if (mouseButtons_ == 0) return MouseRegs{};
      ++input_.mousePolls;
      const MouseState state = MousePosition();
      // A pending click stands in for the held buttons, and the reset below keeps the next poll
      // from seeing it again.
      regs.bx = input_.clickButtons.value_or(input_.heldButtons) & 3;
      input_.clickButtons.reset();
      regs.cx = state.x;
      regs.dx = state.y;
      break;
    }
    case 8:
      // The limits may come in either order: 400 and 100 give 100 to 349.
      minY_ = std::clamp(std::min(cx, dx), 0, kPageHeight - 1);
      maxY_ = std::clamp(std::max(cx, dx), 0, kPageHeight - 1);
      break;
    default:
      break;
  }
  return regs;
}

MouseState Pc::PollMouse() {
  const MouseRegs regs = MouseCall(3);
  return MouseState{regs.bx, regs.cx, regs.dx};
}

std::string Pc::ReadKey() {
  const std::optional<KeyEvent> key = TakeKey();
  return key ? DosKey(*key) : std::string();
}

// Waits through idle points; a key in the buffer ends the wait and is taken.
void Pc::WaitFor(double seconds, bool endOnKey) {
  const double end = backend_.Uptime() + seconds;
  for (;;) {
    // Looked at before the time, so a key already waiting ends even a sleep of zero seconds.
    if (endOnKey && !input_.keys.empty()) {
      ReadKey();
      return;
    }
    const double left = end - backend_.Uptime();
    if (left <= 0) return;
    CheckPower();
    ++idlePoints_;
    // If the backend comes back early, the loop works out what is left from the fixed deadline.
    backend_.Idle(*this, left);
  }
}

void Pc::Park() {
  log_.Write("parked");
  if (parkedPower_ == ParkedPower::Off) throw PowerOff{};
}

void Pc::SleepSeconds(double seconds) {
  WaitFor(seconds, true);
}

void Pc::Work(double seconds) {
  WaitFor(seconds, false);
}

void Pc::Beep() {
  log_.Write("beep");
  backend_.StartTone(kBeepHertz, kBeepSeconds);
  WaitFor(kBeepSeconds, false);
}

void Pc::Ring() {
  log_.Write("beep");
  backend_.StartTone(kBeepHertz, kBeepSeconds);
}

void Pc::Sound(double hertz, double ticks) {
  char event[64];
  std::snprintf(event, sizeof event, "tone %.0f %g", hertz, ticks);
  log_.Write(event);
  // 18.2 ticks are one second, so 9.1 ticks wait for half a second.
  const double seconds = ticks / kTimerTicksPerSecond;
  backend_.StartTone(hertz, seconds);
  WaitFor(seconds, false);
}

LocalTime Pc::Now() {
  return ShiftedBy(backend_.Now(), clockShift_);
}

double Pc::Uptime() {
  return backend_.Uptime();
}

std::string Pc::TimeOfDay() {
  const LocalTime now = Now();
  char text[16];
  // The cast cuts fractions off, so 59.9 seconds show as 59, not 60.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute,
                static_cast<int>(now.second));
  return text;
}

std::string Pc::Today() {
  const LocalTime now = Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

double Pc::SecondsSinceMidnight() {
  const LocalTime now = Now();
  const double seconds = now.hour * 3600.0 + now.minute * 60.0 + now.second;
  // Rounded down to a whole timer tick: 1 second is 18.2 ticks, cut to 18, which gives about
  // 0.989.
  return std::floor(seconds * kTimerTicksPerSecond) / kTimerTicksPerSecond;
}

void Pc::Idle() {
  CheckPower();
  ++idlePoints_;
  backend_.Idle(*this, std::nullopt);
}

void Pc::IdleWhileProgramRuns(int outputFd, int endFd) {
  CheckPower();
  // Leaves idlePoints_ alone, unlike Idle and WaitFor.
  backend_.IdleWhileProgramRuns(*this, outputFd, endFd);
}

int Pc::PowerSignalDescriptor() const {
  return powerSignals_ != nullptr ? powerSignals_->Descriptor() : -1;
}

void Pc::CheckPower() {
  if (powerSignals_ != nullptr && powerSignals_->Received()) throw PowerOff{};
}

}  // namespace zeb
