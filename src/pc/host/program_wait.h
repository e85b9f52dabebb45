// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The short wait of an idle point while a host program runs: until the
// program's output descriptor has data or `milliseconds` have passed.
#include <initializer_list>

namespace zeb {

inline constexpr int kProgramWaitMilliseconds = 4;
inline constexpr int kMostWakeFds = 3;  // more are not waited on

// How a wait ended: a descriptor had data, or its time ran out with none.
enum class WaitEnd { Ready, TimedOut };

// `outputFd` < 0: the program writes elsewhere; just sleeps. Each of
// `wakeFds` that is >= 0 (the window's display connection, the power-off
// signals) ends the wait too when it has data.
WaitEnd WaitForProgramOutput(int outputFd, int milliseconds = kProgramWaitMilliseconds,
                             std::initializer_list<int> wakeFds = {});

}  // namespace zeb
