// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless platform that switches the PC off while a host program runs,
// once the program has said it runs by making a file.
#include <filesystem>

#include "pc/headless/headless_backend.h"
#include "pc/power_off.h"

namespace zeb::test {

class PowerCutBackend : public HeadlessBackend {
 public:
  explicit PowerCutBackend(std::filesystem::path signal) : signal_(std::move(signal)) {}
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override {
    HeadlessBackend::IdleWhileProgramRuns(pc, outputFd, endFd);
    if (std::filesystem::exists(signal_)) throw PowerOff{};
  }

 private:
  std::filesystem::path signal_;
};

}  // namespace zeb::test
