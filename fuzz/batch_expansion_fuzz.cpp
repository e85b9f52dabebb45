// Arbitrary batch lines, variable values and parameters through %-expansion:
// a line without "%" comes out as it went in, and whatever a value holds, the
// words it gives a host shell line are quoted so that the shell reads no
// syntax in them.
//
// Input: the line, then "\n" and a value (set as X and as %1), then "\n" and
// a FOR item.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/shell/batch_expansion.h"
#include "fuzz_check.h"

namespace {

using namespace zeb;

bool IsShellSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_-+./:=,@%").find(c) != std::string_view::npos;
}

// Outside single quotes only safe characters, blanks and the \' escape.
bool ShellReadsNoSyntax(std::string_view words) {
  bool quoted = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const char c = words[i];
    if (c == '\'') {
      quoted = !quoted;
    } else if (!quoted && c == '\\' && i + 1 < words.size() && words[i + 1] == '\'') {
      ++i;
    } else if (!quoted && c != ' ' && !IsShellSafe(c)) {
      return false;
    }
  }
  return !quoted;
}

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

  for (const Quoting quoting : {Quoting::AsWritten, Quoting::ForShell}) {
    const std::string expanded = ExpandBatchLine(line, batch, quoting);
    const std::string typed = ExpandBatchLine(line, prompt, quoting);
    if (line.find('%') == std::string_view::npos) CHECK(expanded == line && typed == line);
  }
  CHECK(ShellReadsNoSyntax(ShellWords(value)));
  CHECK(ShellReadsNoSyntax(ShellWords(item)));
  // A value alone on a line for the shell is exactly its quoted words.
  CHECK(ExpandBatchLine("%X%", batch, Quoting::ForShell) ==
        (environment.Get("X") ? ShellWords(value) : "%X%"));
  CHECK(ExpandBatchLine("%1", batch, Quoting::ForShell) == ShellWords(value));
  return 0;
}
