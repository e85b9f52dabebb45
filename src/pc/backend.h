#pragma once
// What each platform supplies under the emulated PC: the idle point, the clock,
// the speaker and the idle point while a host program runs.
#include <optional>

namespace zeb {

class Pc;

struct LocalTime {
  int year = 1995, month = 1, day = 1;
  int hour = 9, minute = 0;
  double second = 0;  // 0 <= second < 60, with fractions
};

class Backend {
 public:
  virtual ~Backend() = default;

  // One idle point. `waitLeft` is the time still left of a sleep or tone under
  // way (none outside them). The window backend presents and pumps events here,
  // the headless one runs its script and advances its virtual clock.
  // Throws PowerOff when the PC is switched off.
  virtual void Idle(Pc& pc, std::optional<double> waitLeft) = 0;

  // Seconds since power-on (virtual in headless).
  virtual double Uptime() = 0;
  // Local date and time of the emulated PC's clock.
  virtual LocalTime Now() = 0;

  // Starts a square-wave tone; `Pc::Sound` waits for its length itself.
  virtual void StartTone(double hertz, double seconds) = 0;

  // The idle point while a host program runs: waits a short while, or less
  // when `outputFd` (the program's output, -1 for none) has data. The window
  // keeps drawing; the headless script and clock stand still.
  virtual void IdleWhileProgramRuns(Pc& pc, int outputFd) = 0;

  // True when host programs should inherit the controlling terminal.
  virtual bool ProgramsUseTerminal() const = 0;
};

}  // namespace zeb
