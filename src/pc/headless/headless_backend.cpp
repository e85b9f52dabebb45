// SPDX-License-Identifier: GPL-2.0-or-later
// Virtual time and the script runner of the headless backend.
#include "pc/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <variant>

#include "pc/civil_date.h"
#include "pc/excerpt.h"
#include "pc/headless/dumps.h"
#include "pc/host/idle_wake.h"
#include "pc/host/program_wait.h"
#include "pc/pc.h"
#include "pc/power_off.h"

namespace zeb {
namespace {

constexpr std::int64_t kStepUs = 10'000;  // one idle step: 10 ms
constexpr int kGiveUpIdlePoints = 1000;   // a click or key nobody reads
// Virtual time after which a click or key nobody takes is dropped, even when
// the PC sleeps all along (the idle points above do not count in sleeps).
constexpr std::int64_t kGiveUpUs = 60'000'000;
constexpr std::int64_t kDayUs = 86'400'000'000;
constexpr std::int64_t kProgramPassUs = 100'000;  // the most one pass beside a program counts

}  // namespace

HeadlessBackend::HeadlessBackend(LocalTime start) {
  startEpoch_ = DaysFromCivil(start.year, start.month, start.day) * 86400 + start.hour * 3600 +
                start.minute * 60 + static_cast<std::int64_t>(start.second);
}

void HeadlessBackend::LoadScript(std::string_view text) {
  commands_ = ParseScript(text);
  next_ = 0;
  waiting_ = Waiting::None;
}

LocalTime HeadlessBackend::Now() {
  const std::int64_t us = startEpoch_ * 1'000'000 + elapsedUs_;
  const std::int64_t days = us / kDayUs;
  const std::int64_t inDay = us % kDayUs;
  LocalTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3'600'000'000);
  t.minute = static_cast<int>(inDay / 60'000'000 % 60);
  t.second = static_cast<double>(inDay % 60'000'000) / 1e6;
  return t;
}

// The virtual time one idle point takes. Script input, like the window's,
// ends a sleep of the window at once: its steps stop at the end of a `wait`.
std::int64_t HeadlessBackend::StepUs(const Pc& pc, std::optional<double> waitLeft) {
  const bool scriptWaits = waiting_ == Waiting::Wait || waiting_ == Waiting::Expect;
  if (!waitLeft && !scriptWaits) return 0;
  if (steps_ == TimeSteps::AsTheWindowSleeps) {
    const double sleep = IdleSleepSeconds(pc, Now(), Uptime(), waitLeft);
    std::int64_t us = static_cast<std::int64_t>(std::ceil(sleep * 1e6));
    if (waiting_ == Waiting::Wait) us = std::min(us, waitUntilUs_ - elapsedUs_);
    if (pad_.Moving()) {  // as the window does
      us = std::min(us, static_cast<std::int64_t>(kPadTickSeconds * 1e6));
    }
    return std::max<std::int64_t>(us, 1);
  }
  if (!waitLeft) return kStepUs;
  const auto leftUs = static_cast<std::int64_t>(*waitLeft * 1e6 + 0.5);
  return std::clamp<std::int64_t>(leftUs, 1, kStepUs);
}

void HeadlessBackend::Idle(Pc& pc, std::optional<double> waitLeft) {
  pass_ = Pass::Idle;
  elapsedUs_ += StepUs(pc, waitLeft);
  pad_.Tick(pc, Uptime());
  if (hook_) hook_(pc);
  if (StillWaiting(pc, waitLeft.has_value())) return;
  ReleaseHeldAxis(pc);
  RunScript(pc);
}

void HeadlessBackend::ReleaseHeldAxis(Pc& pc) {
  if (!padAxisHeld_) return;
  pad_.Axis(pc, heldAxis_, 0, Uptime());
  padAxisHeld_ = false;
}

// Whether the command the script waits on still holds it back.
bool HeadlessBackend::StillWaiting(Pc& pc, bool inSleep) {
  const InputState& input = pc.Input();
  switch (waiting_) {
    case Waiting::None:
      return false;
    case Waiting::Wait:
      if (elapsedUs_ < waitUntilUs_) return true;
      break;
    case Waiting::Expect:
      if (StillExpecting(pc)) return true;
      break;
    case Waiting::Click:
      if (input.mousePolls == pollsAtClick_) {
        if (TimedOut("click")) {
          pc.Mouse().DropClick();
          break;
        }
        if (inSleep || ++idleWithoutProgress_ < kGiveUpIdlePoints) return true;
        pc.Mouse().DropClick();  // nobody polls the mouse: drop the press
      }
      break;
    case Waiting::Key:
      if (!input.keys.empty()) {
        if (input.keysRead != keysReadMark_) {
          keysReadMark_ = input.keysRead;
          idleWithoutProgress_ = 0;
          progressUs_ = elapsedUs_;
          return true;
        }
        if (TimedOut("key")) {
          pc.Keyboard().DropKeys();
          break;
        }
        if (inSleep || ++idleWithoutProgress_ < kGiveUpIdlePoints) return true;
      }
      break;
  }
  waiting_ = Waiting::None;
  return false;
}

// True (and said on standard error) once the input of the command under way
// has waited its longest without being taken: it is dropped and the script
// goes on, so a script always ends.
bool HeadlessBackend::TimedOut(std::string_view what) const {
  if (elapsedUs_ - progressUs_ < kGiveUpUs) return false;
  std::cerr << "zebmenu: script line " << Line() << ": " << what << " not taken within "
            << kGiveUpUs / 1'000'000 << " s, dropped\n";
  return true;
}

// True while the expected text is not on the page and time is left; at the
// end of the time it is an error of the script line, the page in the message.
bool HeadlessBackend::StillExpecting(Pc& pc) {
  const std::vector<std::string> rows = TextDump(pc);
  const std::string& text = expecting_->text;
  if (std::any_of(rows.begin(), rows.end(), [&text](const std::string& row) {
        return row.find(text) != std::string::npos;
      })) {
    return false;
  }
  const bool timeLeft = pass_ == Pass::Program ? std::chrono::steady_clock::now() < expectDeadline_
                                               : elapsedUs_ < expectUntilUs_;
  if (timeLeft) return true;
  std::string page;
  for (const std::string& row : rows) page += "\n" + row.substr(0, row.find_last_not_of(' ') + 1);
  throw ScriptError(Line(), "\"" + Excerpt(text) + "\" is not on the page:" + page);
}

void HeadlessBackend::WriteOut(const std::function<void()>& write) const {
  try {
    write();
  } catch (const std::exception& error) {
    throw ScriptError(Line(), error.what());
  }
}

void HeadlessBackend::RunScript(Pc& pc) {
  while (next_ < commands_.size()) {
    const ScriptCommand& cmd = commands_[next_++];
    idleWithoutProgress_ = 0;
    progressUs_ = elapsedUs_;
    const bool waits =
        std::visit([this, &pc](const auto& action) { return Start(pc, action); }, cmd.action);
    if (waits) return;
  }
  if (!keepPower_) throw PowerOff{};
}

bool HeadlessBackend::Start(Pc& pc, const script::Mouse& mouse) {
  pc.Mouse().MoveTo(mouse.x, mouse.y);
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::Buttons& buttons) {
  pc.Mouse().Hold(buttons.buttons);
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::Click& click) {
  pc.Mouse().MoveTo(click.x, click.y);
  pc.Mouse().Click(click.buttons);
  AwaitPoll(pc);
  return true;
}

bool HeadlessBackend::Start(Pc& pc, const script::Key& key) {
  pc.Keyboard().Type(key.keys);
  keysReadMark_ = pc.Input().keysRead;
  waiting_ = Waiting::Key;
  return true;
}

bool HeadlessBackend::Start(Pc&, const script::Wait& wait) {
  waitUntilUs_ = elapsedUs_ + static_cast<std::int64_t>(wait.seconds * 1e6 + 0.5);
  waiting_ = Waiting::Wait;
  return true;
}

bool HeadlessBackend::Start(Pc& pc, const script::Expect& expect) {
  expecting_ = &expect;
  expectUntilUs_ = elapsedUs_ + static_cast<std::int64_t>(expect.seconds * 1e6 + 0.5);
  expectDeadline_ = std::chrono::steady_clock::now() +
                    std::chrono::microseconds(static_cast<std::int64_t>(expect.seconds * 1e6));
  waiting_ = Waiting::Expect;
  if (StillExpecting(pc)) return true;
  waiting_ = Waiting::None;
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::Screenshot& dump) {
  WriteOut([&] { WriteScreenshot(pc, dump.file); });
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::DumpPage& dump) {
  WriteOut([&] { WritePageDump(pc, dump.file); });
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::DumpText& dump) {
  WriteOut([&] { WriteTextDump(pc, dump.file); });
  return false;
}

bool HeadlessBackend::Start(Pc&, const script::Quit&) {
  throw PowerOff{};
}

void HeadlessBackend::AwaitPoll(Pc& pc) {
  pollsAtClick_ = pc.Input().mousePolls;
  waiting_ = Waiting::Click;
}

// A click waits for the mouse poll that sees it, like `click`; a repeated
// action runs its line again until its count is done.
bool HeadlessBackend::Start(Pc& pc, const script::Pointer& pointer) {
  DoPointerAction(pc, pointer.action);
  const bool click =
      pointer.action == PointerAction::Click || pointer.action == PointerAction::RightClick;
  if (++repeatsDone_ < pointer.count)
    --next_;  // this line again
  else
    repeatsDone_ = 0;
  if (click) AwaitPoll(pc);
  return click;
}

bool HeadlessBackend::Start(Pc& pc, const script::Pad& pad) {
  const double now = Uptime();
  pad_.Button(pc, pad.button, ButtonPhase::Down, now);
  pad_.Button(pc, pad.button, ButtonPhase::Up, now);
  if (pad.button != PadButton::A && pad.button != PadButton::B) return false;
  AwaitPoll(pc);
  return true;
}

bool HeadlessBackend::Start(Pc& pc, const script::PadStick& stick) {
  pad_.Axis(pc, stick.axis, stick.value, Uptime());
  heldAxis_ = stick.axis;
  padAxisHeld_ = true;
  waitUntilUs_ = elapsedUs_ + static_cast<std::int64_t>(stick.seconds * 1e6 + 0.5);
  waiting_ = Waiting::Wait;
  return true;
}

bool HeadlessBackend::Start(Pc& pc, const script::Wheel& wheel) {
  pc.Mouse().Wheel(wheel.steps);
  return false;
}

bool HeadlessBackend::Start(Pc& pc, const script::Hold& hold) {
  pc.Mouse().HoldModifiers(hold.modifiers);
  return false;
}

bool HeadlessBackend::Start(Pc&, const script::DumpSelection& dump) {
  WriteOut([&] { WriteDumpFile(dump.file, HostSelectionText(dump.which)); });
  return false;
}

void HeadlessBackend::SetHostSelection(HostSelection which, std::string_view text) {
  (which == HostSelection::Primary ? primary_ : clipboard_) = text;
}

void HeadlessBackend::IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) {
  WaitForProgramOutput(outputFd, kProgramWaitMilliseconds, {endFd});
  // A program that does not take the PC's keys (on the host's terminal, or
  // with empty input) holds the script still.
  if (pc.Input().route != KeyRoute::Program) return;
  pass_ = Pass::Program;
  // Real time passes now; a `wait` lets the virtual clock follow, never past
  // its end, and a pass long after the last (a new program) counts as one step.
  const auto now = std::chrono::steady_clock::now();
  const auto passedUs =
      std::chrono::duration_cast<std::chrono::microseconds>(now - lastProgramPass_).count();
  lastProgramPass_ = now;
  if (waiting_ == Waiting::Wait) {
    elapsedUs_ +=
        std::clamp<std::int64_t>(passedUs, 0, std::min(kProgramPassUs, waitUntilUs_ - elapsedUs_));
  }
  if (hook_) hook_(pc);
  if (StillWaiting(pc, false)) return;
  ReleaseHeldAxis(pc);
  RunScript(pc);
}

}  // namespace zeb
