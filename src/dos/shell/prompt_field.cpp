// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/prompt_field.h"

#include <algorithm>

namespace zeb {

namespace {

int PageRows(const Pc& pc) {
  return pc.Mode() == DisplayMode::Text ? kTextRows : kGraphicsRows;
}

}  // namespace

PromptField::PromptField(Pc& pc) : pc_(pc) {
  Restart();
}

// Must be called once the cursor stands where the field begins. Emptying shown_ makes the next
// Show draw the whole line.
void PromptField::Restart() {
  row_ = pc_.CursorRow();
  column_ = pc_.CursorColumn();
  shown_.clear();
}

// Counts cells from column 1 of the starting row: with column_ 5, offset kColumns - 4 is column 1
// of the next row. The result may lie off the page.
int PromptField::RowOf(std::size_t offset) const {
  return row_ + static_cast<int>((static_cast<std::size_t>(column_ - 1) + offset) / kColumns);
}

int PromptField::ColumnOf(std::size_t offset) const {
  return static_cast<int>((static_cast<std::size_t>(column_ - 1) + offset) % kColumns) + 1;
}

void PromptField::Place(std::size_t offset) {
  const int row = RowOf(offset);
  // A field scrolled off the top keeps its cursor on the page.
  pc_.Locate(std::clamp(row, 1, PageRows(pc_)), ColumnOf(offset));
}

void PromptField::Show(std::string_view line, std::size_t cursor) {
  const auto differ = std::mismatch(shown_.begin(), shown_.end(), line.begin(), line.end());
  const std::size_t from = static_cast<std::size_t>(differ.first - shown_.begin());
  if (from < std::max(shown_.size(), line.size())) {
    // Going from "DIR A" to "DIR", `from` is 3 and the text is two blanks.
    std::string text(line.substr(from));
    if (shown_.size() > line.size()) text.append(shown_.size() - line.size(), ' ');
    Place(from);
    pc_.PrintText(text);
    // Text that went past the bottom row scrolled the page, and the field with it.
    const int expected = RowOf(from + text.size());
    // If row 26 was expected and the cursor is on 25, the page moved up one, so row_ drops by one;
    // it can fall below 1.
    if (expected > pc_.CursorRow()) row_ -= expected - pc_.CursorRow();
    shown_ = line;
  }
  // Also reached when the text is unchanged, for keys that only move the cursor.
  Place(cursor);
}

std::string PromptField::LeadIn() const {
  std::string text;
  if (row_ < 1) return text;
  for (int column = 1; column < column_; ++column) {
    text += pc_.Mode() == DisplayMode::Text
                ? static_cast<char>(pc_.Text().At(row_, column).character)
                : static_cast<char>(pc_.Graphics().cells[(row_ - 1) * kColumns + column - 1]);
  }
  return text;
}

}  // namespace zeb
