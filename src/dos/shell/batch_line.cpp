#include "dos/shell/batch_line.h"

namespace zeb {

std::optional<BatchLine> ReadBatchLine(std::string_view content, std::size_t offset) {
  if (offset >= content.size() || content[offset] == kEndOfFileMark) return std::nullopt;
  const std::string_view rest = content.substr(offset);
  const std::size_t stop = rest.find_first_of(std::string_view("\n\x1a", 2));
  if (stop == std::string_view::npos) {
    std::string_view text = rest;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return BatchLine{std::string(text), content.size()};
  }
  std::string_view text = rest.substr(0, stop);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // A line feed belongs to the line; an end-of-file mark stays for the next read.
  const std::size_t used = rest[stop] == '\n' ? stop + 1 : stop;
  return BatchLine{std::string(text), offset + used};
}

}  // namespace zeb
