// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_view.h"

#include <algorithm>

#include "pc/cp437.h"

namespace zeb {
namespace {

// The cell in reverse colours: foreground and background change places.
TextCell Reversed(TextCell cell) {
  // Only three bits of each colour change places, so the foreground's bright bit and bit 7 are
  // lost: 0x1E becomes 0x61.
  const int foreground = cell.attribute & 0x0F, background = (cell.attribute >> 4) & 0x07;
  cell.attribute = static_cast<std::uint8_t>(background | (foreground & 0x07) << 4);
  return cell;
}

}  // namespace

void TerminalView::Push(const ViewRow& row) {
  lines_.push_back(row);
  ++pushed_;
  // The oldest line goes first; pushed_ still counts it, so the numbers of the kept lines do not
  // shift.
  if (lines_.size() > capacity_) lines_.pop_front();
  // The page shows the same lines while scrolled back, as far as they are kept.
  if (offset_ > 0) offset_ = std::min<int>(offset_ + 1, static_cast<int>(lines_.size()));
}

void TerminalView::Scroll(int lines) {
  offset_ = std::clamp(offset_ + lines, 0, static_cast<int>(lines_.size()));
}

void TerminalView::Live() {
  offset_ = 0;
}

TerminalView::Point TerminalView::At(int row, int column) const {
  return Point{pushed_ - offset_ + std::clamp(row, 0, kTerminalRows - 1),
               std::clamp(column, 0, kTerminalColumns - 1)};
}

void TerminalView::Press(int row, int column) {
  anchor_ = extent_ = At(row, column);
  selecting_ = true;
  marked_ = false;
}

void TerminalView::Drag(int row, int column) {
  if (!selecting_) return;
  extent_ = At(row, column);
  // Dragging back to the starting cell removes the mark.
  marked_ = extent_ != anchor_;
}

bool TerminalView::Release(int row, int column, const LiveRows& live) {
  if (!selecting_) return false;
  Drag(row, column);
  selecting_ = false;
  if (!marked_) return false;  // a click selects nothing
  // Points compare by line, then by column, so a drag upwards or to the left gives the same range.
  const Point first = std::min(anchor_, extent_), last = std::max(anchor_, extent_);
  text_.clear();
  for (Line line = first.line; line <= last.line; ++line) {
    const ViewRow cells = LineAt(line, live);
    const int from = line == first.line ? first.column : 0;
    const int to = line == last.line ? last.column : kTerminalColumns - 1;
    std::string text;
    for (int column = from; column <= to; ++column) {
      if (cells[column].character != 0) AppendUtf8(text, cells[column].character);
    }
    // In a row of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole row is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    text_ += text;
    if (line != last.line) text_ += '\n';
  }
  return true;
}

bool TerminalView::Selected(Point point) const {
  if (!marked_) return false;
  return point >= std::min(anchor_, extent_) && point <= std::max(anchor_, extent_);
}

// A line neither kept nor live (dropped from the scrollback) is blank.
ViewRow TerminalView::LineAt(Line line, const LiveRows& live) const {
  if (line >= pushed_) return live(static_cast<int>(line - pushed_));
  const Line kept = line - (pushed_ - static_cast<Line>(lines_.size()));
  if (kept < 0) return ViewRow{};
  return lines_[static_cast<std::size_t>(kept)];
}

ViewRow TerminalView::Shown(int row, const LiveRows& live) const {
  const Line line = pushed_ - offset_ + row;
  ViewRow cells = LineAt(line, live);
  for (int column = 0; column < kTerminalColumns; ++column) {
    if (Selected(Point{line, column})) cells[column].cell = Reversed(cells[column].cell);
  }
  return cells;
}

}  // namespace zeb
