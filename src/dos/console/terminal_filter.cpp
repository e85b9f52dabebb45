// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_filter.h"

#include <algorithm>

#include "dos/console/terminal_screen.h"

namespace zeb {
namespace {

constexpr char kEscape = 0x1b;
constexpr char kCancel = 0x18;
constexpr char kSubstitute = 0x1a;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSeparator(char c) {
  return c == ';' || c == ':';  // libvterm counts a ':' as a parameter too
}
bool IsLeader(char c) {
  return c >= 0x3c && c <= 0x3f;
}
// A control character other than those that end a sequence: libvterm acts on
// it in the middle of a sequence and goes on with the sequence.
bool IsControlWithin(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 || u == 0x7f) && c != kEscape && c != kCancel && c != kSubstitute;
}

// The length of the UTF-8 character a lead byte starts (as libvterm decodes,
// up to six bytes); 1 for any other byte.
int CharacterLength(unsigned char lead) {
  if (lead >= 0xc0 && lead < 0xe0) return 2;
  if (lead >= 0xe0 && lead < 0xf0) return 3;
  if (lead >= 0xf0 && lead < 0xf8) return 4;
  if (lead >= 0xf8 && lead < 0xfc) return 5;
  if (lead >= 0xfc && lead < 0xfe) return 6;
  return 1;
}

// U+0080 to U+009F: libvterm gives these controls a width of -1 and moves the
// cursor back, off the page at its left edge. A terminal acts on no control
// sent as UTF-8; they are dropped.
bool IsEncodedControl(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xc2 &&
         static_cast<unsigned char>(character[1]) < 0xa0;
}

// U+FFFD, which stands for a character broken off.
constexpr std::string_view kReplacement = "\xef\xbf\xbd";

}  // namespace

void TerminalFilter::Pass(std::string_view bytes,
                          const std::function<void(std::string_view)>& write) {
  std::string out;
  out.reserve(bytes.size() + kReplacement.size());
  cuts_.clear();
  for (const char byte : bytes) Take(byte, out);
  std::size_t from = 0;
  for (const std::size_t cut : cuts_) {
    if (cut > from) write(std::string_view(out).substr(from, cut - from));
    from = cut;
  }
  if (out.size() > from) write(std::string_view(out).substr(from));
}

// libvterm decodes a character broken off or cut between two writes
// differently from the same bytes in one write, so the page would depend on
// how the program's output was read. It gets each character whole: the start
// of one waits for the rest, and one broken off becomes U+FFFD where it stood,
// as a terminal shows it. True when the byte was taken here.
//
bool TerminalFilter::TakeCharacterByte(char byte, std::string& out) {
  const auto c = static_cast<unsigned char>(byte);
  if (!character_.empty()) {
    if (c >= 0x80 && c < 0xc0) {
      character_ += byte;
      if (character_.size() == expected_) {
        if (!IsEncodedControl(character_)) PutAlone(character_, out);
        character_.clear();
      }
      return true;
    }
    PutAlone(kReplacement, out);
    character_.clear();
  }
  const int length = CharacterLength(c);
  if (length == 1 && c >= 0x80) {
    // A byte of the upper half that starts no character: libvterm shows it
    // as U+FFFD, and decodes what follows as UTF-8 as it does after one.
    PutAlone(std::string_view(&byte, 1), out);
    return true;
  }
  if (length == 1) return false;
  character_.assign(1, byte);
  expected_ = static_cast<std::size_t>(length);
  return true;
}

// The states follow libvterm's parser only as far as a parameter goes: a
// sequence starts at ESC '[' wherever it stands (also inside a string, where
// libvterm may not start one), so the filter never counts less than libvterm.
// An escape is held from its ESC to its end and then handed on as it came,
// in order with the controls within it.
void TerminalFilter::Take(char byte, std::string& out) {
  if (state_ == State::Sequence) return TakeInSequence(byte, out);
  if (state_ == State::Escape) return TakeInEscape(byte, out);
  if (TakeCharacterByte(byte, out)) return;
  if (byte == kEscape) return StartEscape();
  out += byte;
  if (byte >= 0x20 && byte < 0x7f) last_.assign(1, byte);
}

void TerminalFilter::StartEscape() {
  state_ = State::Escape;
  sequence_.assign(1, kEscape);
  intermediates_ = 0;
  lineSize_ = false;
}

void TerminalFilter::Flush(std::string& out) {
  out += sequence_;
  sequence_.clear();
}

// An escape broken off by the next: libvterm would drop it; it never gets
// it, so it is left in no state of it, only the controls within act.
void TerminalFilter::BreakOff(std::string& out) {
  for (const char c : sequence_) {
    if (IsControlWithin(c)) out += c;
  }
  sequence_.clear();
}

// libvterm decodes a run of text by its first byte: from a character of the
// upper half on as UTF-8, so the letters after it escape a character set the
// program chose (ESC ( 0, line drawing); and a combining character that
// starts a write does not combine as one within a write does at the end of a
// line. Both depended on where a read ended: each such character is a write
// to libvterm of its own.
void TerminalFilter::PutAlone(std::string_view character, std::string& out) {
  cuts_.push_back(out.size());
  out += character;
  cuts_.push_back(out.size());
  last_ = character;
}

// After ESC libvterm waits for the final byte across controls and bytes of
// the upper half (it skips those), and a '[' starts a sequence also after
// intermediates.
void TerminalFilter::TakeInEscape(char byte, std::string& out) {
  const auto c = static_cast<unsigned char>(byte);
  if (byte == kEscape) {
    BreakOff(out);
    return StartEscape();
  }
  sequence_ += byte;
  if (byte == kCancel || byte == kSubstitute) {
    Flush(out);
    state_ = State::Text;
  } else if (byte == '[') {
    state_ = State::Sequence;
    separators_ = 0;
    parameters_ = false;
    dropping_ = false;
    repeat_ = true;
  } else if (c >= 0x20 && c < 0x30) {
    lineSize_ = ++intermediates_ == 1 && byte == '#';
  } else if (c >= 0x30 && c < 0x7f) {
    // The PC's text page has no double-size lines (ESC # 3, 4, 6): such a
    // line stays of single size, as libvterm's half-width line would be
    // shown differently depending on how the output was cut.
    if (lineSize_ && (byte == '3' || byte == '4' || byte == '6')) sequence_.back() = '5';
    Flush(out);
    state_ = State::Text;
  }
}

void TerminalFilter::TakeInSequence(char byte, std::string& out) {
  if (IsDigit(byte) || IsSeparator(byte)) {
    parameters_ = true;
    if (IsSeparator(byte) && !dropping_) {
      dropping_ = separators_ + 1 >= kTerminalMaxParameters;
      separators_ += dropping_ ? 0 : 1;
    }
    if (!dropping_) sequence_ += byte;
    return;
  }
  if (byte == kEscape) {
    BreakOff(out);
    return StartEscape();
  }
  sequence_ += byte;
  if (IsControlWithin(byte)) return;
  if (IsLeader(byte) && !parameters_) {
    repeat_ = false;
    return;
  }
  EndSequence(byte, out);
  state_ = State::Text;
}

// A sequence ends at its final byte (or at whatever breaks it off): it goes
// to libvterm as it came, but for a REP (ESC [ N b, no leader and no
// intermediate), which is done here.
void TerminalFilter::EndSequence(char final, std::string& out) {
  if (final != 'b' || !repeat_) return Flush(out);
  PutRepeated(out);
  sequence_.clear();
}

// The controls within the sequence act first, as in libvterm; then the last
// character comes again N times (once when N is missing or 0), no more than
// a line holds; nothing when no character came yet.
void TerminalFilter::PutRepeated(std::string& out) {
  const std::size_t open = sequence_.find('[');
  int count = 0;
  for (std::size_t i = open + 1; i < sequence_.size(); ++i) {
    if (IsControlWithin(sequence_[i])) continue;
    if (!IsDigit(sequence_[i])) break;
    count = std::min(count * 10 + (sequence_[i] - '0'), kTerminalColumns);
  }
  for (const char c : sequence_) {
    if (IsControlWithin(c)) out += c;
  }
  if (last_.empty()) return;
  const std::string character = last_;
  for (int i = 0; i < std::max(count, 1); ++i) {
    if (character.size() == 1) {
      out += character;
    } else {
      PutAlone(character, out);
    }
  }
}

}  // namespace zeb
