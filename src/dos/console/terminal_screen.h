// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal of the text page: libvterm keeps the screen programs write to;
// it starts from what the page shows and hands its changes back to the page.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pc/keyboard.h"
#include "pc/pc.h"

namespace zeb {

inline constexpr int kTerminalRows = kTextRows;
inline constexpr int kTerminalColumns = kColumns;

class TerminalScreen {
 public:
  // `toProgram` gets what the terminal sends: keys, pastes and its answers
  // to the program's queries.
  explicit TerminalScreen(std::function<void(std::string_view)> toProgram);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes the page's characters, attributes and cursor as the screen to go on from.
  void Load(const Pc& pc);
  // Output of the program; shown on the page by the next Show.
  void Write(std::string_view bytes);
  // Puts what changed since the last Show onto the page, and the cursor.
  void Show(Pc& pc);
  // The end of a program: the modes it may have left on (the alternate or
  // a reverse screen, origin mode, margins, the mouse, keypad and cursor
  // key modes, renditions) are reset, and the page shows the live screen.
  void ResetModes();

  void Key(const KeyEvent& key);
  // Text typed in the host's keyboard layout, any character of it (UTF-8).
  void Type(std::string_view text);
  void Paste(std::string_view text);
  // The mouse: reported to the program when it asked for it (Shift held
  // keeps it for selecting), else it selects text and its wheel scrolls back.
  void Pointer(const PointerEvent& event);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zeb
