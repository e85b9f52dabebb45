// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What COMMAND.COM does to a batch line before it reads it: %0-%9 become the
// batch file's parameters, %NAME% the value of an environment variable, %% one
// percent sign, and inside FOR its variable (%%V in a batch file, %V at the
// prompt) the item. No shell reads the result: a value is only data.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/shell/environment.h"

namespace zeb {

// AsWritten: for the interpreter's own commands; KeepUnset: for a host
// program's line, where a %NAME% that is not set stays as written.
enum class Quoting { AsWritten, KeepUnset };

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
// itself (IF "%NAME%"=="" holds) and left as written in a host program's
// line, so that host commands holding percent signs (date +%H%M) keep them.
std::string ExpandBatchLine(std::string_view line, const ExpansionContext& context,
                            Quoting quoting);

}  // namespace zeb
