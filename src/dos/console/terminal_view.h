// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the text page shows of the terminal: its live screen, or the screen
// scrolled back into the lines that scrolled off its top, and the text
// selected with the mouse, drawn in reverse colours.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "dos/console/terminal_screen.h"
#include "pc/pages.h"

namespace zeb {

// How many lines scrolled off the top are kept.
inline constexpr std::size_t kScrollbackLines = 2000;

// A cell as the page shows it, with the character the program wrote (for
// copying; 0 for none, such as the second half of a wide character).
struct ViewCell {
  TextCell cell{' ', 0x07};
  char32_t character = ' ';
};
using ViewRow = std::array<ViewCell, kTerminalColumns>;

class TerminalView {
 public:
  // Row 0 to 24 of the live screen.
  using LiveRows = std::function<ViewRow(int row)>;

  explicit TerminalView(std::size_t capacity = kScrollbackLines) : capacity_(capacity) {}

  // A line that scrolled off the top of the live screen.
  void Push(const ViewRow& row);
  std::size_t Lines() const { return lines_.size(); }

  // Scrolls back (positive) or forward by `lines`, within what is kept.
  void Scroll(int lines);
  // Back to the live screen.
  void Live();
  int Offset() const { return offset_; }

  // The mouse's left button on the page's cell (from 0): down starts a
  // selection, dragging extends it, up ends it. True on the release when
  // text was selected, as SelectedText.
  void Press(int row, int column);
  void Drag(int row, int column);
  bool Release(int row, int column, const LiveRows& live);
  // The text last selected: rows ended by "\n", blanks at their ends cut.
  const std::string& SelectedText() const { return text_; }
  // The highlight goes (the program wrote); the text stays selected.
  void Unmark() { marked_ = false; }

  // Whether the page shows anything but the live screen as it is.
  bool Altered() const { return offset_ > 0 || marked_; }
  // The page's row (from 0) as the view shows it.
  ViewRow Shown(int row, const LiveRows& live) const;

 private:
  using Line = std::int64_t;  // lines counted since the first pushed; live row 0 is pushed_
  struct Point {
    Line line = 0;
    int column = 0;
    auto operator<=>(const Point&) const = default;
  };
  Point At(int row, int column) const;
  ViewRow LineAt(Line line, const LiveRows& live) const;
  bool Selected(Point point) const;

  std::size_t capacity_;
  std::deque<ViewRow> lines_;
  Line pushed_ = 0;
  int offset_ = 0;
  Point anchor_, extent_;
  bool selecting_ = false, marked_ = false;
  std::string text_;
};

}  // namespace zeb
