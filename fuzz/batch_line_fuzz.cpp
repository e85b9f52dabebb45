// SPDX-License-Identifier: GPL-2.0-or-later
// Reads every line of arbitrary batch file bytes with the offset logic the
// interpreter uses, both from the whole content and from the bytes a reopened
// file yields at each offset, and checks that they agree and always advance;
// each line then splits by the interpreter's grammar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "dos/shell/batch_line.h"
#include "pipeline_check.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  std::size_t offset = 0;
  while (const std::optional<zeb::BatchLine> line = zeb::ReadBatchLine(content, offset)) {
    Check(line->next > offset);
    Check(line->next <= content.size());
    Check(line->text.find('\n') == std::string::npos);
    Check(line->text.find(zeb::kEndOfFileMark) == std::string::npos);
    Check(line->text.size() <= line->next - offset);
    // A reopened file is read from the offset through its next line feed.
    const std::size_t feed = content.find('\n', offset);
    const std::string_view reread =
        content.substr(offset, feed == std::string_view::npos ? feed : feed - offset + 1);
    const std::optional<zeb::BatchLine> again = zeb::ReadBatchLine(reread, 0);
    Check(again && again->text == line->text && offset + again->next == line->next);
    zeb::fuzz::CheckedPipeline(line->text);
    offset = line->next;
  }
  Check(offset <= content.size());
  return 0;
}
