// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The scripted headless backend: the page lives in memory, input comes from a
// script, time is virtual and advances only at idle points.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backend.h"
#include "pc/headless/script.h"
#include "pc/input/pad_pointer.h"

namespace zeb {

// How virtual time moves at an idle point outside a sleep or tone while the
// script waits: in fixed steps, or as far as the window backend would sleep
// there (tests check the window's timing with it).
enum class TimeSteps { Fixed, AsTheWindowSleeps };

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(LocalTime start = {});

  void LoadScript(std::string_view text);  // throws ScriptError
  // Runs at every idle point before the script (tests use it to act in-process).
  void SetIdleHook(std::function<void(class Pc&)> hook) { hook_ = std::move(hook); }
  // Keeps the PC on after the script has ended (in-process tests drive it
  // through the hook); otherwise the end of the script powers off.
  void KeepPowerAfterScript(bool keep) { keepPower_ = keep; }
  bool ScriptDone() const { return next_ >= commands_.size(); }
  void SetTimeSteps(TimeSteps steps) { steps_ = steps; }

  void Idle(Pc& pc, std::optional<double> waitLeft) override;
  double Uptime() override { return static_cast<double>(elapsedUs_) / 1e6; }
  LocalTime Now() override;
  void StartTone(double, double) override {}
  // The script goes on while a program on the text page runs: `key` types to
  // it, `wait` lets real time pass (the virtual clock follows), `expect`
  // watches the page.
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override;
  // Kept for `dump-selection` and tests, as the window's host would keep it.
  void SetHostSelection(HostSelection which, std::string_view text) override;
  const std::string& HostSelectionText(HostSelection which) const {
    return which == HostSelection::Primary ? primary_ : clipboard_;
  }

  // Moves virtual time on directly (tests).
  void Advance(double seconds) { elapsedUs_ += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t StepUs(const Pc& pc, std::optional<double> waitLeft);
  void RunScript(Pc& pc);
  // Each starts its command; true when the script waits on it.
  bool Start(Pc& pc, const script::Mouse& mouse);
  bool Start(Pc& pc, const script::Buttons& buttons);
  bool Start(Pc& pc, const script::Click& click);
  bool Start(Pc& pc, const script::Key& key);
  bool Start(Pc& pc, const script::Wait& wait);
  bool Start(Pc& pc, const script::Expect& expect);
  bool Start(Pc& pc, const script::Screenshot& dump);
  bool Start(Pc& pc, const script::DumpPage& dump);
  bool Start(Pc& pc, const script::DumpText& dump);
  bool Start(Pc& pc, const script::Quit& quit);
  bool Start(Pc& pc, const script::Pointer& pointer);
  bool Start(Pc& pc, const script::Pad& pad);
  bool Start(Pc& pc, const script::PadStick& stick);
  bool Start(Pc& pc, const script::Wheel& wheel);
  bool Start(Pc& pc, const script::Hold& hold);
  bool Start(Pc& pc, const script::DumpSelection& dump);
  // A file the script cannot write is an error of its line.
  void WriteOut(const std::function<void()>& write) const;
  int Line() const { return commands_[next_ - 1].line; }  // of the command under way
  bool StillWaiting(Pc& pc, bool inSleep);
  bool TimedOut(std::string_view what) const;
  void AwaitPoll(Pc& pc);
  bool StillExpecting(Pc& pc);
  // The end of a pad-axis command: the stick springs back.
  void ReleaseHeldAxis(Pc& pc);

  std::int64_t startEpoch_;     // start time as seconds of a proleptic UTC calendar
  std::int64_t elapsedUs_ = 0;  // virtual time since power-on, whole microseconds
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  std::function<void(Pc&)> hook_;
  bool keepPower_ = false;
  TimeSteps steps_ = TimeSteps::Fixed;

  // The command the script waits on.
  enum class Waiting { None, Click, Key, Wait, Expect } waiting_ = Waiting::None;
  enum class Pass { Idle, Program } pass_ = Pass::Idle;  // the kind of idle point now
  std::uint64_t pollsAtClick_ = 0;
  std::uint64_t keysReadMark_ = 0;
  int idleWithoutProgress_ = 0;  // idle points outside sleeps with no poll / key read
  std::int64_t progressUs_ = 0;  // when the command began or a key of it was last read
  std::int64_t waitUntilUs_ = 0;
  int repeatsDone_ = 0;  // of the pointer command under way
  PadPointer pad_;
  bool padAxisHeld_ = false;  // a pad-axis command is holding its stick
  PadAxis heldAxis_ = PadAxis::LeftX;
  // `expect`: its command, and its ends in virtual time (at the PC's idle
  // points) and in real time (while a program runs).
  const script::Expect* expecting_ = nullptr;
  std::int64_t expectUntilUs_ = 0;
  std::chrono::steady_clock::time_point expectDeadline_;
  std::chrono::steady_clock::time_point lastProgramPass_;
  std::string primary_, clipboard_;
};

}  // namespace zeb
