// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/shell/line_editor.h"

#include <algorithm>
#include <array>

#include "pc/keyboard.h"

namespace zeb {

namespace {

// Turns keys into edits of one command line. Press sorts each key into an ending (Enter, Ctrl+C),
// an edit or a scan code, and Extended looks the scan code up in a table to choose the movement,
// recall, template or search step. The steps share the line, the cursor and the index of the
// recalled history line. They keep the cursor between 0 and the line's length, and the length
// within kLongest. The history and the template are only read here, so storing a finished line is
// left to the caller.
constexpr char kCtrlC = '\x03';

// The extended keys DOSKEY answers, by BIOS scan code.
enum class Action {
  Left,
  Right,
  Home,
  End,
  Insert,
  Delete,
  Older,
  Newer,
  Oldest,
  Newest,
  TemplateOne,
  TemplateRest,
  List,
  Search,
  WordLeft,
  WordRight,
};

struct ExtendedKey {
  unsigned char scan;
  Action action;
};

// The size is written out, so it has to change with the list: one entry too few would leave a
// zeroed one that maps scan code 0 to Left.
constexpr std::array<ExtendedKey, 16> kExtendedKeys{{
    {scan::kLeft, Action::Left},
    {scan::kRight, Action::Right},
    {scan::kHome, Action::Home},
    {scan::kEnd, Action::End},
    {scan::kInsert, Action::Insert},
    {scan::kDelete, Action::Delete},
    {scan::kUp, Action::Older},
    {scan::kDown, Action::Newer},
    {scan::kPageUp, Action::Oldest},
    {scan::kPageDown, Action::Newest},
    {scan::kF1, Action::TemplateOne},
    {scan::kF1 + 2, Action::TemplateRest},  // F3
    {scan::kF1 + 6, Action::List},          // F7
    {scan::kF1 + 7, Action::Search},        // F8
    {0x73, Action::WordLeft},               // Ctrl+Left
    {0x74, Action::WordRight},              // Ctrl+Right
}};

// Runs at compile time. The lookup in Extended takes the first match, so a second entry with the
// same scan code could not be reached.
constexpr bool ScansAreUnique() {
  for (std::size_t i = 0; i < kExtendedKeys.size(); ++i) {
    for (std::size_t j = i + 1; j < kExtendedKeys.size(); ++j) {
      if (kExtendedKeys[i].scan == kExtendedKeys[j].scan) return false;
    }
  }
  return true;
}
static_assert(ScansAreUnique(), "each extended key does one thing");

// Changes only a to z; other bytes, accented letters among them, compare as they are.
char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// DOS words are case-blind, so the search for a typed start is too.
bool StartsWith(std::string_view line, std::string_view start) {
  // The size test comes first because std::equal reads as many characters of the line as the start
  // has. An empty start matches any line.
  return line.size() >= start.size() &&
         std::equal(start.begin(), start.end(), line.begin(),
                    [](char a, char b) { return Upper(a) == Upper(b); });
}

bool IsTypedCharacter(std::string_view key) {
  // Where char is signed, bytes from 0x80 up are negative and would fail the test against 0x20
  // without the cast.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 0x20 && key[0] != 0x7f;
}

}  // namespace

// The memory is held by reference and must outlive the editor. Starting at the history's size
// means that no line is recalled yet, so the first Up gives the newest.
LineEditor::LineEditor(const EditingMemory& memory)
    : memory_(memory), mode_(memory.startMode), recalled_(memory.history.Lines().size()) {}

EditResult LineEditor::Press(std::string_view key) {
  if (key == dos_key::kEnter || key == dos_key::kLineFeed) return EditResult::Entered;
  if (key.size() == 1 && key[0] == kCtrlC) return EditResult::Cancelled;
  if (key == dos_key::kBackspace) return Backspace();
  if (key == dos_key::kEscape) {
    line_.clear();
    cursor_ = 0;
    // Forgets the place in the history too, so the next Up starts from the newest line again.
    recalled_ = memory_.history.Lines().size();
    return EditResult::Editing;
  }
  if (IsTypedCharacter(key)) return Type(key[0]);
  if (key.size() == 2 && key[0] == '\0') return Extended(static_cast<unsigned char>(key[1]));
  return EditResult::Editing;  // other control keys: nothing, as DOS
}

EditResult LineEditor::Type(char c) {
  // Overstriking inside the line adds no length, so it works even when the line is full; at the
  // end the character has to be inserted and the limit applies.
  if (mode_ == EditMode::Overstrike && cursor_ < line_.size()) {
    line_[cursor_++] = c;
    return EditResult::Editing;
  }
  if (line_.size() >= kLongest) return EditResult::Refused;
  line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(cursor_++), c);
  return EditResult::Editing;
}

EditResult LineEditor::Extended(unsigned char scan) {
  const auto* found = std::find_if(kExtendedKeys.begin(), kExtendedKeys.end(),
                                   [scan](const ExtendedKey& k) { return k.scan == scan; });
  if (found == kExtendedKeys.end()) return EditResult::Editing;
  const std::size_t kept = memory_.history.Lines().size();
  switch (found->action) {
    case Action::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case Action::Right:
      // At the end of the line it copies from the template, as F1.
      if (cursor_ < line_.size()) {
        ++cursor_;
        break;
      }
      return CopyFromTemplate();
    case Action::Home:
      cursor_ = 0;
      break;
    case Action::End:
      cursor_ = line_.size();
      break;
    case Action::Insert:
      mode_ = mode_ == EditMode::Insert ? EditMode::Overstrike : EditMode::Insert;
      break;
    case Action::Delete:
      if (cursor_ < line_.size()) line_.erase(cursor_, 1);
      break;
    case Action::Older:
      return Older();
    case Action::Newer:
      return Newer();
    case Action::Oldest:
      // Recall does not check its index, and with an empty history kept - 1 would wrap round.
      return kept == 0 ? EditResult::Editing : Recall(0);
    case Action::Newest:
      return kept == 0 ? EditResult::Editing : Recall(kept - 1);
    case Action::TemplateOne:
      return CopyFromTemplate();
    case Action::TemplateRest: {
      EditResult result = EditResult::Editing;
      // Ends because each copy that returns Editing moves the cursor on by one, and a full line
      // returns Refused. With the template "DIR C:" and "CD" typed, it copies from column 2 and
      // gives "CDR C:".
      while (cursor_ < memory_.lastLine.size() && result == EditResult::Editing) {
        result = CopyFromTemplate();
      }
      return result;
    }
    case Action::List:
      return EditResult::ListHistory;
    case Action::Search:
      return Search();
    case Action::WordLeft:
      WordLeft();
      break;
    case Action::WordRight:
      WordRight();
      break;
  }
  return EditResult::Editing;
}

// The template's character at the cursor's column, typed over what is there.
EditResult LineEditor::CopyFromTemplate() {
  if (cursor_ >= memory_.lastLine.size()) return EditResult::Editing;
  const char c = memory_.lastLine[cursor_];
  // Overwrites whatever the mode is, so insert mode does not push the rest of the line on.
  if (cursor_ < line_.size()) {
    line_[cursor_++] = c;
    return EditResult::Editing;
  }
  if (line_.size() >= kLongest) return EditResult::Refused;
  line_ += c;
  ++cursor_;
  return EditResult::Editing;
}

EditResult LineEditor::Backspace() {
  if (cursor_ == 0) return EditResult::Editing;
  line_.erase(--cursor_, 1);
  return EditResult::Editing;
}

EditResult LineEditor::Recall(std::size_t index) {
  // The caller must pass an index below the history's size. The cut keeps a longer stored line
  // within the limit that Type relies on.
  line_ = memory_.history.Lines()[index].substr(0, kLongest);
  cursor_ = line_.size();
  recalled_ = index;
  return EditResult::Editing;
}

// Up stops at the oldest line.
EditResult LineEditor::Older() {
  // Zero means the oldest line is shown or the history is empty; either way, subtracting one would
  // wrap round.
  if (recalled_ == 0) return EditResult::Editing;
  return Recall(recalled_ - 1);
}

// Down past the newest line leaves an empty line to type.
EditResult LineEditor::Newer() {
  const std::size_t kept = memory_.history.Lines().size();
  if (recalled_ + 1 < kept) return Recall(recalled_ + 1);
  // With three lines kept, Down at index 2 clears the line and sets 3; a further Down does
  // nothing, so text typed since then stays.
  if (recalled_ < kept) {
    line_.clear();
    cursor_ = 0;
    recalled_ = kept;
  }
  return EditResult::Editing;
}

// The next older line that starts with what is left of the cursor, going round
// to the newest; the cursor stays, so that F8 again finds the one before.
EditResult LineEditor::Search() {
  const auto& lines = memory_.history.Lines();
  const std::size_t kept = lines.size();
  const std::string start = line_.substr(0, cursor_);
  for (std::size_t step = 1; step <= kept; ++step) {
    // Adding kept before subtracting keeps the unsigned value from wrapping. With three lines and
    // none recalled, (3 + 3 - 1) % 3 gives 2, the newest, then 1 and 0. From index 1 the order is
    // 0, 2, 1, so the shown line is tried last. An empty history skips the loop and so the
    // division by zero.
    const std::size_t index = (recalled_ + kept - step) % kept;
    if (!StartsWith(lines[index], start)) continue;
    line_ = lines[index].substr(0, kLongest);
    cursor_ = std::min(cursor_, line_.size());
    recalled_ = index;
    break;
  }
  return EditResult::Editing;
}

// Skips blanks first, then the word before them: in "COPY A.TXT  B" the cursor goes from 12 to 10,
// then to 5.
void LineEditor::WordLeft() {
  while (cursor_ > 0 && line_[cursor_ - 1] == ' ') --cursor_;
  while (cursor_ > 0 && line_[cursor_ - 1] != ' ') --cursor_;
}

// The mirror order, word and then blanks, lands on the start of the next word, or at the line's
// end if there is none.
void LineEditor::WordRight() {
  while (cursor_ < line_.size() && line_[cursor_] != ' ') ++cursor_;
  while (cursor_ < line_.size() && line_[cursor_] == ' ') ++cursor_;
}

}  // namespace zeb
