// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A game controller as a pointing device of the PC: the left stick moves the
// pointer with acceleration, the d-pad in steps of a text cell (repeating
// while held), A clicks the left button, B the right, and the shoulder buttons
// jump to the previous and next published place. Both backends feed their
// pad here with their own clock, so the window and the script move alike.
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

enum class PadButton { A, B, LeftShoulder, RightShoulder, Up, Down, Left, Right };
enum class PadAxis { LeftX, LeftY };
enum class ButtonPhase { Down, Up };

// A button as scripts name it: a, b, lb, rb (the shoulders), up, down, left,
// right (the d-pad); none when unknown.
std::optional<PadButton> PadButtonNamed(std::string_view name);

// How often a backend moves the pointer on while the pad moves it.
inline constexpr double kPadTickSeconds = 0.010;

namespace stick {
inline constexpr double kDeadZone = 0.2;   // of full deflection; sticks rest a little off centre
inline constexpr double kCreepSpeed = 80;  // pixels a second while the stick is first held
inline constexpr double kCreepSeconds = 0.1;
inline constexpr double kTopSpeed = 720;
inline constexpr double kRampSeconds = 0.5;  // from creeping to top speed
}  // namespace stick

// Pixels moved at full deflection in the first `held` seconds: a creep for
// aiming (one cell in the first tenth of a second), then a steady speed-up.
constexpr double StickDistance(double held) {
  using namespace stick;
  if (held <= 0) return 0;
  if (held <= kCreepSeconds) return kCreepSpeed * held;
  constexpr double kAcceleration = (kTopSpeed - kCreepSpeed) / kRampSeconds;
  const double ramp = held < kCreepSeconds + kRampSeconds ? held - kCreepSeconds : kRampSeconds;
  const double ramped =
      kCreepSpeed * kCreepSeconds + kCreepSpeed * ramp + kAcceleration * ramp * ramp / 2;
  return ramped + kTopSpeed * (held - kCreepSeconds - ramp);
}
static_assert(StickDistance(stick::kCreepSeconds) == 8, "one cell in the first tenth");
static_assert(StickDistance(1.5) > 639, "across the page in under a second and a half");

// The share of full speed a stick value (-1 .. 1) asks for, signed: nothing
// inside the dead zone, then rising with the square for fine aiming.
double StickResponse(double value);

class PadPointer {
 public:
  void Button(Pc& pc, PadButton button, ButtonPhase phase, double now);
  // Moves for the time the old value was held first. `value` from -1 to 1.
  void Axis(Pc& pc, PadAxis axis, double value, double now);
  // Moves the pointer for the time since the last call; at every idle point.
  void Tick(Pc& pc, double now);
  // The pointer moves on by itself: the stick is deflected or the d-pad held.
  bool Moving() const;
  // Everything let go: stick centred, d-pad up (a pad that is pulled out).
  void LetGo(Pc& pc, double now);

 private:
  static constexpr int kDirections = 4;
  void MoveStick(Pc& pc, double now);
  void RepeatDpad(Pc& pc, double now);

  std::array<double, 2> response_{};  // x, y
  double deflectedSince_ = 0;         // when the stick left the dead zone
  double lastTick_ = 0;
  std::array<double, 2> carry_{};  // fractions of a pixel not moved yet
  std::array<bool, kDirections> dpadHeld_{};
  std::array<double, kDirections> dpadSince_{};
  std::array<int, kDirections> dpadSteps_{};
};

}  // namespace zeb
