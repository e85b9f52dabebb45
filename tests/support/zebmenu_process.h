// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// `zebmenu` started as a separate process, as a user starts it: its standard
// output and error go to files, its input is empty.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/test_pc.h"

namespace zeb::test {

// The zebmenu built beside the tests.
std::filesystem::path ZebmenuBinary();

class ZebmenuProcess {
 public:
  // Starts zebmenu with `args`; extra environment entries "NAME=VALUE".
  explicit ZebmenuProcess(const std::vector<std::string>& args,
                          const std::vector<std::string>& environment = {});
  // Kills and reaps it when it still runs.
  ~ZebmenuProcess();
  ZebmenuProcess(const ZebmenuProcess&) = delete;
  ZebmenuProcess& operator=(const ZebmenuProcess&) = delete;

  void Signal(int signal) const;
  // The exit status (128 + N when killed by signal N) once it has ended
  // within `seconds` of real time; nothing while it still runs.
  std::optional<int> Wait(double seconds);
  std::string Output() const { return Bytes(folder_.path() / "stdout"); }
  std::string Errors() const { return Bytes(folder_.path() / "stderr"); }

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct ZebmenuRun {
  int status = -1;  // -1: did not end in time (it was killed)
  std::string output, errors;
};
// Runs zebmenu to its end, for at most `seconds`.
ZebmenuRun RunZebmenu(const std::vector<std::string>& args, double seconds = 60,
                      const std::vector<std::string>& environment = {});

}  // namespace zeb::test
