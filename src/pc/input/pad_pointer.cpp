// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/input/pad_pointer.h"

#include "pc/input/pointer_actions.h"

namespace zeb {
namespace {

constexpr double kRepeatDelay = 0.4;  // a held d-pad steps again after this, as keys repeat
constexpr double kRepeatInterval = 0.08;

// Steps a d-pad direction held for `held` seconds has made: one at once, then repeats.
int DueSteps(double held) {
  if (held < kRepeatDelay) return 1;
  // The step at the delay itself is the second one, hence the 2. Held for 0.5 s: 0.1 / 0.08
  // truncates to 1, so 3 steps are due.
  return 2 + static_cast<int>((held - kRepeatDelay) / kRepeatInterval);
}

int DirectionOf(PadButton button) {
  // Gives 0 to 3 only for the four d-pad buttons, and relies on their standing together and last
  // in PadButton. kDpadActions must keep the same order, as this index picks from it.
  return static_cast<int>(button) - static_cast<int>(PadButton::Up);
}

constexpr std::array<PointerAction, 4> kDpadActions = {PointerAction::Up, PointerAction::Down,
                                                       PointerAction::Left, PointerAction::Right};

struct ButtonName {
  std::string_view name;
  PadButton button;
};
constexpr std::array<ButtonName, 8> kButtonNames = {{
    {"a", PadButton::A},
    {"b", PadButton::B},
    {"lb", PadButton::LeftShoulder},
    {"rb", PadButton::RightShoulder},
    {"up", PadButton::Up},
    {"down", PadButton::Down},
    {"left", PadButton::Left},
    {"right", PadButton::Right},
}};

}  // namespace

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (const ButtonName& entry : kButtonNames) {
    if (entry.name == name) return entry.button;
  }
  return std::nullopt;
}

double StickResponse(double value) {
  const double size = std::fabs(value);
  if (size <= stick::kDeadZone) return 0;
  // Measuring from the edge of the dead zone lets the speed start from zero there instead of
  // jumping. A value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, squared 0.25; copysign then restores
  // the direction the square lost.
  const double share = std::fmin(1.0, (size - stick::kDeadZone) / (1 - stick::kDeadZone));
  return std::copysign(share * share, value);
}

void PadPointer::Button(Pc& pc, PadButton button, ButtonPhase phase, double now) {
  const bool down = phase == ButtonPhase::Down;
  switch (button) {
    case PadButton::A:
    case PadButton::B:
      if (down) {  // a click, as the pointer keys give one (see FeedKey)
        const int bit = button == PadButton::A ? 1 : 2;
        pc.Mouse().Press(bit);
        pc.Mouse().Release(bit);
      }
      return;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
      if (down) {
        DoPointerAction(
            pc, button == PadButton::LeftShoulder ? PointerAction::Previous : PointerAction::Next);
      }
      return;
    case PadButton::Up:
    case PadButton::Down:
    case PadButton::Left:
    case PadButton::Right: {
      const auto d = static_cast<std::size_t>(DirectionOf(button));
      // A second Down without an Up is ignored, so it neither steps again nor restarts the repeat
      // clock.
      if (down && !dpadHeld_[d]) {
        DoPointerAction(pc, kDpadActions[d]);
        dpadSince_[d] = now;
        dpadSteps_[d] = 1;
      }
      dpadHeld_[d] = down;
      return;
    }
  }
}

void PadPointer::Axis(Pc& pc, PadAxis axis, double value, double now) {
  // Must come before response_ changes, so that the time up to now is moved at the old deflection.
  Tick(pc, now);
  const bool wasDeflected = response_[0] != 0 || response_[1] != 0;
  response_[axis == PadAxis::LeftX ? 0 : 1] = StickResponse(value);
  const bool deflected = response_[0] != 0 || response_[1] != 0;
  // The clock starts only when the stick leaves the centre. Turning it or moving one axis while it
  // is held keeps the speed already reached.
  if (deflected && !wasDeflected) deflectedSince_ = now;
  if (!deflected) carry_ = {};
}

void PadPointer::Tick(Pc& pc, double now) {
  MoveStick(pc, now);
  RepeatDpad(pc, now);
  // Set last, because MoveStick needs the previous tick to know which stretch of time is still to
  // be moved.
  lastTick_ = now;
}

void PadPointer::MoveStick(Pc& pc, double now) {
  if (response_[0] == 0 && response_[1] == 0) return;
  const double from = std::fmax(lastTick_, deflectedSince_) - deflectedSince_;
  // Speed depends on how long the stick has been held, so the move is the difference of two totals
  // from the start. At full deflection from 0.1 s to 0.2 s it is 22.4 - 8 = 14.4 pixels: 14 are
  // moved and 0.4 waits in carry_.
  const double distance = StickDistance(now - deflectedSince_) - StickDistance(from);
  int whole[2];
  for (std::size_t i = 0; i < 2; ++i) {
    carry_[i] += distance * response_[i];
    // Toward zero, the rest carried over; a hair more, for sums that fall just short.
    whole[i] = static_cast<int>(carry_[i] + std::copysign(1e-9, carry_[i]));
    carry_[i] -= whole[i];
  }
  if (whole[0] != 0 || whole[1] != 0) MovePointerBy(pc, whole[0], whole[1]);
}

void PadPointer::RepeatDpad(Pc& pc, double now) {
  for (std::size_t d = 0; d < kDirections; ++d) {
    if (!dpadHeld_[d]) continue;
    // Compares steps due with steps made, so a late tick catches up: a first tick at 0.5 s finds 3
    // due and 1 made, and makes two.
    for (const int due = DueSteps(now - dpadSince_[d]); dpadSteps_[d] < due; ++dpadSteps_[d]) {
      DoPointerAction(pc, kDpadActions[d]);
    }
  }
}

void PadPointer::LetGo(Pc& pc, double now) {
  // The first call also makes the movement and d-pad repeats due up to now; the second finds no
  // time left to move for. The d-pad is cleared after both, so its due steps are not lost.
  Axis(pc, PadAxis::LeftX, 0, now);
  Axis(pc, PadAxis::LeftY, 0, now);
  dpadHeld_ = {};
}

bool PadPointer::Moving() const {
  for (const bool held : dpadHeld_) {
    // A held direction counts even between repeats, since only further ticks can make the next
    // step.
    if (held) return true;
  }
  return response_[0] != 0 || response_[1] != 0;
}

}  // namespace zeb
