#pragma once
// The short wait of an idle point while a host program runs: until the
// program's output descriptor has data or `milliseconds` have passed.
namespace zeb {

inline constexpr int kProgramWaitMilliseconds = 4;

// `outputFd` < 0: the program writes elsewhere; just sleeps. `wakeFd` >= 0
// (the window's display connection) ends the wait too when it has data.
void WaitForProgramOutput(int outputFd, int milliseconds = kProgramWaitMilliseconds,
                          int wakeFd = -1);

}  // namespace zeb
