#pragma once
// The short wait of an idle point while a host program runs: until the
// program's output descriptor has data or `milliseconds` have passed.
namespace zeb {

inline constexpr int kProgramWaitMilliseconds = 4;

// `outputFd` < 0: the program writes elsewhere; just sleeps.
void WaitForProgramOutput(int outputFd, int milliseconds = kProgramWaitMilliseconds);

}  // namespace zeb
