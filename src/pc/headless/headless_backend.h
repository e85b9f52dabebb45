#pragma once
// The scripted headless backend: the page lives in memory, input comes from a
// script, time is virtual and advances only at idle points.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/backend.h"
#include "pc/input/key_table.h"
#include "pc/input/pad_pointer.h"
#include "pc/input/pointer_actions.h"

namespace zeb {

// A bad script line; `line` is 1-based.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct ScriptCommand {
  enum class Kind {
    Mouse,
    Buttons,
    Click,
    Key,
    Wait,
    Expect,
    Screenshot,
    DumpPage,
    DumpText,
    Quit,
    Pointer,
    Pad,
    PadAxis
  };
  Kind kind = Kind::Quit;
  int line = 0;
  int x = 0, y = 0, buttons = 1;
  double seconds = 0;
  std::vector<HostKey> keys;
  std::string file;
  PointerAction action = PointerAction::Click;
  int count = 1;
  PadButton padButton = PadButton::A;
  PadAxis padAxis = PadAxis::LeftX;
  double value = 0;

  // The keys as the PC's keyboard gets them when they are not pointer keys.
  std::vector<KeyEvent> PcKeys() const;
  std::string text;  // what `expect` waits for, UTF-8
};

// Parses a whole script; throws ScriptError.
std::vector<ScriptCommand> ParseScript(std::string_view text);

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
  void IdleWhileProgramRuns(Pc& pc, int outputFd) override;

  // Moves virtual time on directly (tests).
  void Advance(double seconds) { elapsedUs_ += static_cast<std::int64_t>(seconds * 1e6); }

 private:
  std::int64_t StepUs(const Pc& pc, std::optional<double> waitLeft);
  void RunScript(Pc& pc);
  void WriteOut(Pc& pc, const ScriptCommand& cmd);
  bool StillWaiting(Pc& pc, bool inSleep);
  bool TimedOut(std::string_view what) const;
  // Starts the command of a pointer or pad line; true when it waits.
  bool RunPointing(Pc& pc, const ScriptCommand& cmd);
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
  const ScriptCommand* expecting_ = nullptr;
  std::int64_t expectUntilUs_ = 0;
  std::chrono::steady_clock::time_point expectDeadline_;
  std::chrono::steady_clock::time_point lastProgramPass_;
};

}  // namespace zeb
