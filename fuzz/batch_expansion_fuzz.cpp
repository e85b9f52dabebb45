// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary batch lines, variable values and parameters through %-expansion
// and then the interpreter's grammar: a line without "%" comes out as it went
// in, a value is substituted as it is (no shell ever reads it), and the
// expanded line splits by the grammar's rules.
//
// Input: the line, then "\n" and a value (set as X and as %1), then "\n" and
// a FOR item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/shell/batch_expansion.h"
#include "fuzz_check.h"
#include "pipeline_check.h"

namespace {

using namespace zeb;

std::string_view TakePart(std::string_view& input) {
  const std::size_t feed = input.find('\n');
  const std::string_view part = input.substr(0, feed);
  input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view line = TakePart(input);
  const std::string value(TakePart(input));
  const std::string item(input);

  Environment environment;
  environment.Set("X", value);
  const std::vector<std::string> parameters = {"NAME", value};
  ExpansionContext batch{&environment, parameters, ForVariable{'F', item}};
  const ExpansionContext prompt{nullptr, {}, ForVariable{'F', item}};

  for (const Quoting quoting : {Quoting::AsWritten, Quoting::KeepUnset}) {
    const std::string expanded = ExpandBatchLine(line, batch, quoting);
    const std::string typed = ExpandBatchLine(line, prompt, quoting);
    if (line.find('%') == std::string_view::npos) CHECK(expanded == line && typed == line);
    fuzz::CheckedPipeline(expanded);
    fuzz::CheckedPipeline(typed);
  }
  // A value alone on a line is exactly the value, for either reader.
  const bool set = environment.Get("X").has_value();
  CHECK(ExpandBatchLine("%X%", batch, Quoting::KeepUnset) == (set ? value : "%X%"));
  CHECK(ExpandBatchLine("%X%", batch, Quoting::AsWritten) == (set ? value : ""));
  CHECK(ExpandBatchLine("%1", batch, Quoting::KeepUnset) == value);
  CHECK(ExpandBatchLine("%%F", batch, Quoting::AsWritten) == item);
  return 0;
}
