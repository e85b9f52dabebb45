// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a line being typed stands on the page: from the cursor where typing
// began, wrapping at the right edge and scrolling the page as it grows.
#include <cstddef>
#include <string>
#include <string_view>

#include "pc/pc.h"

namespace zeb {

class PromptField {
 public:
  // The field starts at the cursor.
  explicit PromptField(Pc& pc);

  // Shows `line` with the cursor before its character `cursor`; only what
  // changed is drawn again, and what is no longer there is blanked.
  void Show(std::string_view line, std::size_t cursor);
  // What the page shows left of the field on its row: the prompt's last line.
  std::string LeadIn() const;
  // A new field at the cursor, with nothing shown in it yet.
  void Restart();

 private:
  // The page position of the field's character `offset`.
  int RowOf(std::size_t offset) const;
  int ColumnOf(std::size_t offset) const;
  void Place(std::size_t offset);

  Pc& pc_;
  int row_ = 1, column_ = 1;
  std::string shown_;
};

}  // namespace zeb
