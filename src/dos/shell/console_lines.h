// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// CON read as a file: lines typed on the keyboard, shown on the page as they
// are typed, until Ctrl+Z or F6 (shown as ^Z) and Enter end the input, as
// COPY CON FILE and TYPE CON read it. Ctrl+C breaks it off.
#include <optional>
#include <string>

#include "dos/shell/line_source.h"
#include "pc/pc.h"

namespace zeb {

class ConsoleLines : public LineSource {
 public:
  explicit ConsoleLines(Pc& pc) : pc_(pc) {}

  // A line typed before ^Z on the last line still comes, then nothing.
  std::optional<std::string> NextLine() override;
  void Restart() override {}
  // True once Ctrl+C ended the input: what was typed is not to be used.
  bool Broken() const { return broken_; }

 private:
  void Erase(std::string& line);

  Pc& pc_;
  bool ended_ = false;
  bool broken_ = false;
};

}  // namespace zeb
