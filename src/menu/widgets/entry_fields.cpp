// SPDX-License-Identifier: GPL-2.0-or-later
// The one-line entry field in overwrite mode: Enter ends it, Backspace and
// Left only move the cursor, the field wraps at both ends, and nothing can be
// cancelled. The mouse is not read while a field is open.
//
// How characters look in a field: every byte shows as its code page 437
// glyph (Escape as the arrow, Ctrl+A as the face, and so on), except
// character 0 (stored for function and other extended keys), which looks
// like a blank, so that the cursor on it still shows as the block.
#include "menu/widgets/entry_fields.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "menu/widgets/clock.h"
#include "menu/widgets/drawing.h"
#include "pc/keyboard.h"

namespace zeb {
namespace {

constexpr char kBlock = '\xDB';  // code page 437 full block
constexpr int kRestColour = colour::kBlack;
constexpr int kCursorColour = lamp::kCyan;
constexpr int kStartColour = lamp::kYellow;

using dos_key::kBackspace;
using dos_key::kEnter;
using dos_key::kTab;
constexpr std::uint8_t kIgnoredScans[] = {
    scan::kDelete, scan::kPageUp, scan::kPageDown, scan::kHome, scan::kEnd, scan::kUp, scan::kDown};

enum class Echo { Plain, Stars };
enum class Action { Continue, Done };

bool IsIgnored(std::string_view key) {
  if (key == kTab) return true;
  return std::any_of(std::begin(kIgnoredScans), std::end(kIgnoredScans),
                     [key](std::uint8_t code) { return IsExtendedKey(key, code); });
}

bool LooksBlank(char c) {
  return c == ' ' || c == '\0';
}

class EntryField {
 public:
  EntryField(Pc& pc, int maxLength, int row, int column, std::string& text, Echo echo)
      : pc_(pc),
        maxLength_(std::max(1, maxLength)),
        row_(row),
        column_(column),
        text_(text),
        echo_(echo) {}

  // Blank field with the yellow start block.
  void StartBlank() {
    text_.assign(static_cast<std::size_t>(maxLength_), ' ');
    PrintCell(kStartColour, kBlock);
  }

  // The whole text at rest, then its first character in the cursor colour
  // (a blank first character stays a blank, not the block).
  void StartFromText() {
    if (text_.size() < static_cast<std::size_t>(maxLength_)) {
      text_.resize(static_cast<std::size_t>(maxLength_), ' ');
    }
    std::string shown(text_);
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    PrintAt(pc_, kRestColour, row_, column_, shown);
    PrintCell(kCursorColour, LooksBlank(text_[0]) ? ' ' : text_[0]);
  }

  // Nothing on screen takes a click while a field waits for keys.
  void Run() {
    const PublishedHitAreas none(pc_, {});
    for (;;) {
      RefreshClock(pc_, lastTime_);
      const std::string key = pc_.ReadKey();
      if (!key.empty() && Act(key) == Action::Done) return;
      pc_.Idle();
    }
  }

 private:
  Action Act(std::string_view key) {
    if (key == kEnter) {
      if (echo_ == Echo::Plain) LeaveCell();  // a password keeps its cyan "*"
      return Action::Done;
    }
    if (key == kBackspace || IsExtendedKey(key, scan::kLeft)) {
      Move(-1);
    } else if (IsExtendedKey(key, scan::kRight)) {
      Move(+1);
    } else if (!IsIgnored(key)) {
      Type(key[0]);
    }
    return Action::Continue;
  }

  // Moving past either end beeps and wraps to the first cell.
  void Move(int step) {
    LeaveCell();
    position_ += step;
    if (position_ < 1 || position_ > maxLength_) {
      position_ = 1;
      pc_.Beep();
    }
    ShowCursor();
  }

  // Typing on the last cell wraps to the first without a sound.
  void Type(char c) {
    text_[Index()] = c;
    LeaveCell();
    if (++position_ > maxLength_) position_ = 1;
    ShowCursor();
  }

  void LeaveCell() { PrintCell(kRestColour, RestForm(text_[Index()])); }
  void ShowCursor() { PrintCell(kCursorColour, CursorForm(text_[Index()])); }

  char RestForm(char c) const {
    if (echo_ == Echo::Stars) return '*';
    return c == '\0' ? ' ' : c;
  }
  char CursorForm(char c) const {
    if (echo_ == Echo::Stars) return '*';
    return LooksBlank(c) ? kBlock : c;
  }

  std::size_t Index() const { return static_cast<std::size_t>(position_ - 1); }

  void PrintCell(int colour, char c) {
    PrintAt(pc_, colour, row_, column_ + position_ - 1, std::string_view(&c, 1));
  }

  Pc& pc_;
  int maxLength_, row_, column_;
  std::string& text_;
  Echo echo_;
  int position_ = 1;
  std::string lastTime_;  // empty, so the clock is redrawn on the first pass
};

}  // namespace

void EnterText(Pc& pc, int maxLength, int row, int column, std::string& text) {
  EntryField field(pc, maxLength, row, column, text, Echo::Plain);
  field.StartBlank();
  field.Run();
}

void EditText(Pc& pc, int maxLength, int row, int column, std::string& text) {
  EntryField field(pc, maxLength, row, column, text, Echo::Plain);
  field.StartFromText();
  field.Run();
}

void EnterPassword(Pc& pc, int maxLength, int row, int column, std::string& text) {
  EntryField field(pc, maxLength, row, column, text, Echo::Stars);
  field.StartBlank();
  field.Run();
}

std::string ReadDriveKey(Menu& menu) {
  Pc& pc = menu.pc;
  const PublishedHitAreas none(pc, {});
  for (;;) {
    RefreshClock(pc, menu.state.lastClock);
    const std::string key = pc.ReadKey();
    if (key == "C" || key == "c") return "C:";
    if (key == "D" || key == "d") return "D:";
    pc.Idle();
  }
}

}  // namespace zeb
