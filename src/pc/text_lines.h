// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one way text is split into lines, for every reader of a text file (batch
// files, desktop entries, the launch history, scripts): a line runs up to the
// next line feed, which is not part of it; the last line may lack one.
#include <cstddef>
#include <optional>
#include <string_view>

namespace zeb {

// Whether a carriage return just before the line feed belongs to the line
// (readers of DOS and desktop text drop it; the history keeps it for its
// parser to judge).
enum class CarriageReturn { Dropped, Kept };

struct TextLine {
  std::string_view text;  // without its line feed
  std::size_t next;       // the offset just past the line and its line feed
  bool ended;             // false for a last line without a line feed
};

// The line of `text` that starts at `offset`; nothing at or past the end.
// `next` is always greater than `offset` and never past the end.
constexpr std::optional<TextLine> LineAt(std::string_view text, std::size_t offset,
                                         CarriageReturn carriageReturn) {
  if (offset >= text.size()) return std::nullopt;
  const std::size_t feed = text.find('\n', offset);
  const bool ended = feed != std::string_view::npos;
  const std::size_t end = ended ? feed : text.size();
  std::string_view line = text.substr(offset, end - offset);
  if (carriageReturn == CarriageReturn::Dropped && !line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return TextLine{line, ended ? feed + 1 : text.size(), ended};
}

static_assert(LineAt("a\r\nb", 0, CarriageReturn::Dropped)->text == "a");
static_assert(LineAt("a\r\nb", 0, CarriageReturn::Kept)->text == "a\r");
static_assert(LineAt("a\r\nb", 0, CarriageReturn::Dropped)->next == 3);
static_assert(!LineAt("a\r\nb", 3, CarriageReturn::Dropped)->ended);
static_assert(LineAt("a\r\nb", 3, CarriageReturn::Dropped)->next == 4);
static_assert(!LineAt("a\n", 2, CarriageReturn::Dropped));
static_assert(LineAt("\n", 0, CarriageReturn::Dropped)->text.empty());

}  // namespace zeb
