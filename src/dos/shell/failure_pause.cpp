// SPDX-License-Identifier: GPL-2.0-or-later
// A program of a batch file that could not start, or that ended with an
// error, leaves its last words on the page for the user to read: one line in
// the PC's own style, and a wait for a key (at most a few seconds), where a
// launch from the menu would otherwise flicker back to the menu unseen.
#include <string>

#include "dos/shell/interpreter.h"

namespace zeb {

namespace {

constexpr double kLongestPauseSeconds = 10;
constexpr int kSignalBase = 128;

}  // namespace

void CommandInterpreter::PauseAfterFailure(std::optional<int> status) {
  if (job_ == nullptr || failurePause_ == FailurePause::Off) return;
  if (status && *status == 0) return;
  if (!status) {
    pc_.PrintText("Press any key to continue . . .");
  } else if (*status > kSignalBase) {
    pc_.PrintText("Program ended by signal " + std::to_string(*status - kSignalBase) +
                  " - press any key");
  } else {
    pc_.PrintText("Program ended with exit status " + std::to_string(*status) + " - press any key");
  }
  const double until = pc_.Uptime() + kLongestPauseSeconds;
  while (pc_.ReadKey().empty() && pc_.Uptime() < until) pc_.Idle();
  pc_.PrintText("", LineEnd::Yes);
}

}  // namespace zeb
