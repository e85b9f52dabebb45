// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/tools/more_pager.h"

#include <cstddef>
#include <string>

namespace zeb {

namespace {

constexpr std::string_view kMore = "-- More --";

}  // namespace

KeyAnswer PageLines(LineSource& in, TextOutput& out, const std::function<KeyAnswer()>& waitForKey,
                    PageSize size) {
  const auto columns = static_cast<std::size_t>(size.columns);
  // The last row is the prompt's.
  const auto page = static_cast<std::size_t>(size.rows - 1);
  std::size_t used = 0;
  while (const std::optional<std::string> line = in.NextLine()) {
    std::string_view rest = *line;
    for (;;) {
      // A line of exactly 80 characters wraps and then ends: two rows.
      const std::size_t rows = rest.size() / columns + 1;
      if (used + rows <= page) {
        WriteLine(out, rest);
        used += rows;
        break;
      }
      // What fits goes on this page; the rest waits for the key.
      const std::size_t fits = (page - used) * columns;
      out.Write(rest.substr(0, fits));
      rest.remove_prefix(fits);
      out.Write(kMore);
      if (waitForKey() == KeyAnswer::Stop) return KeyAnswer::Stop;
      out.EndLine();
      used = 0;
    }
  }
  return KeyAnswer::Go;
}

}  // namespace zeb
