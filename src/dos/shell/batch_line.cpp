// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/batch_line.h"

#include "pc/text_lines.h"

namespace zeb {

std::optional<BatchLine> ReadBatchLine(std::string_view content, std::size_t offset) {
  if (offset >= content.size() || content[offset] == kEndOfFileMark) return std::nullopt;
  const std::optional<TextLine> line = LineAt(content, offset, CarriageReturn::Kept);
  std::string_view text = line->text;
  std::size_t next = line->next;
  // An end-of-file mark ends the line and stays for the next read.
  if (const std::size_t mark = text.find(kEndOfFileMark); mark != std::string_view::npos) {
    text = text.substr(0, mark);
    next = offset + mark;
  }
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return BatchLine{std::string(text), next};
}

}  // namespace zeb
