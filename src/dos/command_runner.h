#pragma once
// What a program sees of the command interpreter: it carries out command
// lines, as a DOS program would through COMMAND /C.
#include <string_view>

namespace zeb {

class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Runs one line; "" runs the interactive prompt until EXIT.
  virtual void RunCommand(std::string_view line) = 0;
};

}  // namespace zeb
