// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary command lines through the switches of FIND, SORT, CHOICE and the
// joins of COPY, and arbitrary text through FIND and SORT: FIND's lines with
// and without /V add up to all of them, SORT writes each line it read once
// and in order, each of CHOICE's keys is found at its own place, and a join's
// names are never empty and hold no "+" or blank.
//
// Input: the command line, then "\n" and the text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "dos/shell/copy_line.h"
#include "dos/shell/line_source.h"
#include "dos/shell/tools/choice_keys.h"
#include "dos/shell/tools/find_tool.h"
#include "dos/shell/tools/sort_tool.h"
#include "dos/shell/tools/tool_words.h"
#include "fuzz_check.h"

namespace {

using namespace zeb;

struct Lines : TextOutput {
  void Write(std::string_view text) override { current += text; }
  void EndLine() override {
    lines.push_back(current);
    current.clear();
  }
  std::vector<std::string> lines;
  std::string current;
};

std::size_t LineCount(const std::string& text) {
  TextLines in(text);
  std::size_t count = 0;
  while (in.NextLine()) ++count;
  return count;
}

void CheckFind(std::string_view line, const std::string& text) {
  const auto parsed = ParseFind(line);
  if (!std::holds_alternative<FindOptions>(parsed)) return;
  FindOptions options = std::get<FindOptions>(parsed);
  options.invert = false;
  TextLines in(text), again(text);
  Lines out, inverted;
  const std::size_t found = FindLines(options, in, "", out);
  options.invert = true;
  CHECK(found + FindLines(options, again, "", inverted) == LineCount(text));
}

void CheckSort(std::string_view line, const std::string& text) {
  const auto parsed = ParseSort(line);
  if (!std::holds_alternative<SortOptions>(parsed)) return;
  const SortOptions& options = std::get<SortOptions>(parsed);
  TextLines in(text);
  Lines out;
  if (SortLines(options, in, out, 4096) == SortResult::OutOfMemory) {
    CHECK(out.lines.empty());
    return;
  }
  std::vector<std::string> read, written = out.lines;
  TextLines original(text);
  while (std::optional<std::string> next = original.NextLine()) read.push_back(*next);
  const auto key = [&](const std::string& l) {
    return options.column > l.size() ? std::string() : Capitals(l.substr(options.column - 1));
  };
  for (std::size_t i = 1; i < written.size(); ++i) {
    const bool ordered = options.order == SortOrder::Ascending
                             ? key(written[i - 1]) <= key(written[i])
                             : key(written[i - 1]) >= key(written[i]);
    CHECK(ordered);
  }
  std::sort(read.begin(), read.end());
  std::sort(written.begin(), written.end());
  CHECK(read == written);
}

void CheckChoice(std::string_view line) {
  const auto parsed = ParseChoice(line);
  if (!std::holds_alternative<ChoiceOptions>(parsed)) return;
  const ChoiceOptions& options = std::get<ChoiceOptions>(parsed);
  CHECK(!options.keys.empty());
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    const int position = ChoicePosition(options, options.keys[i]);
    if (options.keys[i] == '\0') continue;
    CHECK(position >= 1 && options.keys[static_cast<std::size_t>(position - 1)] == options.keys[i]);
  }
  if (options.timeout) CHECK(ChoicePosition(options, options.timeout->key) >= 1);
  CHECK(ChoicePrompt(options).find(options.text) == 0);
}

void CheckJoin(std::string_view line) {
  const std::optional<CopyJoin> join = ParseCopyJoin(line);
  if (!join) return;
  CHECK(!join->sources.empty());
  std::vector<CopyPart> parts = join->sources;
  if (join->target) parts.push_back(*join->target);
  for (const CopyPart& part : parts) {
    CHECK(!part.name.empty());
    CHECK(part.name.find_first_of("+ \t,/") == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t feed = input.find('\n');
  const std::string_view line = input.substr(0, feed);
  const std::string text(feed == std::string_view::npos ? "" : input.substr(feed + 1));
  CheckFind(line, text);
  CheckSort(line, text);
  CheckChoice(line);
  CheckJoin(line);
  return 0;
}
