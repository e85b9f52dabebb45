#pragma once
// What COMMAND.COM does to a batch line before it reads it: %0-%9 become the
// batch file's parameters, %NAME% the value of an environment variable, %% one
// percent sign, and inside FOR its variable (%%V in a batch file, %V at the
// prompt) the item. A line for the host shell gets each substituted word
// quoted where the shell would read it as syntax, so a value is only data.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/shell/environment.h"

namespace zeb {

enum class Quoting { AsWritten, ForShell };

struct ForVariable {
  char name = 'A';
  std::string value;
};

struct ExpansionContext {
  // The environment of a batch line; nothing at the prompt, where DOS leaves
  // %NAME% and %n as typed.
  const Environment* environment = nullptr;
  // %0 (the batch file's name) first; a missing one is empty.
  std::span<const std::string> parameters;
  std::optional<ForVariable> forVariable;
};

// A %NAME% whose NAME is not set is empty in a line the interpreter reads
// itself (IF "%NAME%"=="" holds) and left as written in a line for the host
// shell, so that host commands holding percent signs (date +%H%M) keep them.
std::string ExpandBatchLine(std::string_view line, const ExpansionContext& context,
                            Quoting quoting);

// A value as words the shell reads as written: safe words bare, others in
// single quotes.
std::string ShellWords(std::string_view value);

}  // namespace zeb
