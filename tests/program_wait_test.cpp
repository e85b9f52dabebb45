// SPDX-License-Identifier: GPL-2.0-or-later
// The wait beside a running program ends when the program's output or any
// of the wake descriptors (the display, the power-off signals) has data, and
// otherwise lasts its time.
#include "pc/host/program_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

namespace zeb {
namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Reader() const { return fds_[0]; }
  void Fill() { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }

 private:
  int fds_[2] = {-1, -1};
};

double MillisecondsOf(void (*wait)(int, int, int, int), int a, int b, int c, int timeout) {
  const auto start = std::chrono::steady_clock::now();
  wait(a, b, c, timeout);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void Wait(int output, int display, int signals, int timeout) {
  WaitForProgramOutput(output, timeout, {display, signals});
}

TEST(ProgramWaitTest, AnyReadyDescriptorEndsTheWaitAndNoneLetsItLast) {
  Pipe output, display, signals;
  constexpr int kLong = 5000, kShort = 30;
  signals.Fill();
  EXPECT_LT(MillisecondsOf(Wait, output.Reader(), display.Reader(), signals.Reader(), kLong), 1000)
      << "a power-off signal, the last wake descriptor";
  EXPECT_LT(MillisecondsOf(Wait, -1, -1, signals.Reader(), kLong), 1000) << "with -1 before it";
  display.Fill();
  EXPECT_LT(MillisecondsOf(Wait, output.Reader(), display.Reader(), -1, kLong), 1000)
      << "the display";
  output.Fill();
  EXPECT_LT(MillisecondsOf(Wait, output.Reader(), -1, -1, kLong), 1000) << "the program's output";
  Pipe quiet;
  EXPECT_GE(MillisecondsOf(Wait, quiet.Reader(), -1, -1, kShort), kShort - 5) << "nothing ready";
}

// The window skips reading its display after a wait that timed out: only a
// wait that saw no data may say so.
TEST(ProgramWaitTest, SaysWhetherAnythingWasReady) {
  Pipe output, display, quiet;
  EXPECT_EQ(WaitForProgramOutput(quiet.Reader(), 1, {display.Reader()}), WaitEnd::TimedOut);
  EXPECT_EQ(WaitForProgramOutput(-1, 1, {-1, -1}), WaitEnd::TimedOut) << "nothing to wait on";
  display.Fill();
  EXPECT_EQ(WaitForProgramOutput(quiet.Reader(), 1000, {-1, display.Reader()}), WaitEnd::Ready)
      << "a wake descriptor";
  output.Fill();
  EXPECT_EQ(WaitForProgramOutput(output.Reader(), 1000), WaitEnd::Ready) << "the output";
}

}  // namespace
}  // namespace zeb
