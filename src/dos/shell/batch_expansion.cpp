// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/batch_expansion.h"

namespace zeb {

namespace {

// One "%..." at `at` of a batch line: what it stands for and its length.
struct Percent {
  std::string text;
  // Characters of the line used up, percent sign included; at least 1, or the loop in
  // ExpandBatchLine would never end.
  std::size_t length;
};

Percent BatchPercent(std::string_view line, std::size_t at, const ExpansionContext& context,
                     Quoting quoting) {
  const char next = at + 1 < line.size() ? line[at + 1] : '\0';
  const char after = at + 2 < line.size() ? line[at + 2] : '\0';
  // Tested before the plain %% case, which would otherwise turn %%V into %V. The name is compared
  // with its case.
  if (next == '%' && context.forVariable && after == context.forVariable->name) {
    return {context.forVariable->value, 3};
  }
  if (next == '%') return {"%", 2};
  // A digit wins over a name, so %1X% is parameter 1 followed by X%.
  if (next >= '0' && next <= '9') {
    const auto n = static_cast<std::size_t>(next - '0');
    return {n < context.parameters.size() ? context.parameters[n] : "", 2};
  }
  const std::size_t close = line.find('%', at + 1);
  if (close != std::string_view::npos && close > at + 1) {
    const std::optional<std::string> value =
        context.environment->Get(line.substr(at + 1, close - at - 1));
    if (value) return {*value, close + 1 - at};
    if (quoting == Quoting::AsWritten) return {"", close + 1 - at};
  }
  // Only the sign itself is used up, and the text after it is read as usual. With KeepUnset and H
  // not set, +%H%M gives % here, then H, then % again, and comes out unchanged; AsWritten would
  // leave +M.
  return {"%", 1};
}

Percent PromptPercent(std::string_view line, std::size_t at, const ExpansionContext& context) {
  const char next = at + 1 < line.size() ? line[at + 1] : '\0';
  if (context.forVariable && next == context.forVariable->name) {
    return {context.forVariable->value, 2};
  }
  return {"%", 1};
}

}  // namespace

std::string ExpandBatchLine(std::string_view line, const ExpansionContext& context,
                            Quoting quoting) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] != '%') {
      out += line[i++];
      continue;
    }
    const Percent percent = context.environment != nullptr ? BatchPercent(line, i, context, quoting)
                                                           : PromptPercent(line, i, context);
    // The inserted text is not scanned again, so a value holding %1 keeps it as it is.
    out += percent.text;
    i += percent.length;
  }
  return out;
}

}  // namespace zeb
