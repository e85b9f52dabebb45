// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SORT of DOS 6.22: the lines of its input in order, ignoring case, from a
// given column on; held in memory, as DOS held them in its 64 KB.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "dos/shell/line_source.h"
#include "dos/shell/tools/text_output.h"

namespace zeb {

// The most text SORT holds: DOS's one segment, line ends counted.
inline constexpr std::size_t kSortMemory = 65535;

enum class SortOrder { Ascending, Descending };

struct SortOptions {
  SortOrder order = SortOrder::Ascending;  // /R descending
  std::size_t column = 1;                  // /+n: compared from column n
  std::optional<std::string> file;         // none: standard input
};

std::variant<SortOptions, std::string> ParseSort(std::string_view rest);

enum class SortResult { Sorted, OutOfMemory };

// Reads all of `in`, then writes it sorted; nothing is written when the text
// is larger than `memory` (reading stops there, so no input makes it hang).
SortResult SortLines(const SortOptions& options, LineSource& in, TextOutput& out,
                     std::size_t memory = kSortMemory);

}  // namespace zeb
