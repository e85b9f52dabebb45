// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/terminal_tracker.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "dos/console/terminal_colours.h"

namespace zeb {
namespace {

// Follows the program's output byte by byte on its way to libvterm, passing nearly all of it on as
// it came. It notes the character sets, the shift, dim and conceal in modes_, and adds sequences
// to the output where libvterm would lose them; colour queries it answers itself. Pass picks the
// handler by state_. CSI and OSC sequences are gathered whole in sequence_ before they are judged,
// the rest goes straight to out_. Both state_ and sequence_ outlive a call, so a sequence may be
// split between two writes.
constexpr char kEsc = '\x1b', kBel = '\x07', kCan = '\x18', kSub = '\x1a';
constexpr char kShiftOut = '\x0e', kShiftIn = '\x0f';
constexpr char kDecGraphics = '0';
// Longer sequences and strings are no query and no rendition of ours: they
// go on unread.
constexpr std::size_t kLongest = 512;
constexpr int kDefaultForeground = 7, kDefaultBackground = 0;

bool IsFinal(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The result has at least one part, even for empty text, so callers may read the first unchecked.
// Empty parts are kept: "1;;2" gives three.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// The number a parameter starts with (before any ':'); -1 for none.
int Number(std::string_view parameter) {
  // Empty text and a number too large for an int both make from_chars fail, and so count as none.
  int value = -1;
  const char* end = parameter.data() + parameter.size();
  if (std::from_chars(parameter.data(), end, value).ec != std::errc()) return -1;
  return value;
}

}  // namespace

TerminalTracker::TerminalTracker(Sink toTerminal, Sink reply)
    : toTerminal_(std::move(toTerminal)), reply_(std::move(reply)) {}

void TerminalTracker::Pass(std::string_view bytes) {
  for (const char c : bytes) {
    switch (state_) {
      case State::Ground:
        Ground(c);
        break;
      case State::Escape:
        Escape(c);
        break;
      case State::Intermediate:
        out_ += c;
        if (IsFinal(c) || c == kCan || c == kSub) state_ = State::Ground;
        break;
      case State::Designate:
        out_ += c;
        // Intermediates before the final byte go on without ending the designation; the final byte
        // alone is noted, so ESC ( 0 puts '0' in set 0.
        if (c >= 0x30 && c <= 0x7E) {
          if (designating_ >= 0) modes_.sets[designating_] = c;
          state_ = State::Ground;
        } else if (c == kCan || c == kSub) {
          state_ = State::Ground;
        }
        break;
      case State::Csi:
        Csi(c);
        break;
      case State::Osc:
      case State::OscEscape:
        Osc(c);
        break;
      case State::String:
        // The ESC is held back, not yet in out_: with a backslash it ends the string, with
        // anything else it starts a new sequence, and Escape puts it out.
        if (c == kEsc) {
          state_ = State::StringEscape;
        } else {
          out_ += c;
          if (c == kBel || c == kCan || c == kSub) state_ = State::Ground;
        }
        break;
      case State::StringEscape:
        if (c == '\\') {
          out_ += "\x1b\\";
          state_ = State::Ground;
        } else {
          state_ = State::Escape;
          Escape(c);
        }
        break;
    }
  }
  // A sequence still being gathered is not in out_; it stays in sequence_ for the next call.
  if (!out_.empty()) toTerminal_(out_);
  out_.clear();
}

void TerminalTracker::Ground(char c) {
  switch (c) {
    case kEsc:
      state_ = State::Escape;
      return;
    case kShiftOut:
      modes_.shift = 1;
      break;
    case kShiftIn:
      modes_.shift = 0;
      break;
    // The blank replaces the underline when the set now shifted in is the graphics one.
    case '_':
      // The DEC special graphics have a blank where ASCII has the underline.
      if (modes_.sets[modes_.shift] == kDecGraphics) c = ' ';
      break;
    default:
      break;
  }
  out_ += c;
}

void TerminalTracker::Escape(char c) {
  // Ground is the default end; the cases that go on set their own state after this.
  state_ = State::Ground;
  switch (c) {
    case '[':
    case ']':
      // The gathered sequence starts with these two bytes, which is why its body is read from
      // index 2.
      sequence_.assign({kEsc, c});
      state_ = c == '[' ? State::Csi : State::Osc;
      return;
    // The first ESC goes out and the second is now the pending one.
    case kEsc:
      out_ += kEsc;
      state_ = State::Escape;
      return;
    case '(':
    case ')':
    case '*':
    case '+':
      designating_ = c == '(' ? 0 : c == ')' ? 1 : c == '*' ? 2 : 3;
      state_ = State::Designate;
      break;
    case 'P':
    case 'X':
    case '^':
    case '_':
      state_ = State::String;
      break;
    case 'n':
    case 'o':
      modes_.shift = c == 'n' ? 2 : 3;
      break;
    case '7':
      Save();
      break;
    case 'c':
      modes_ = Modes{};
      break;
    default:
      if (c >= 0x20 && c <= 0x2F) state_ = State::Intermediate;
      // A char may be signed, so bytes from 0x80 up can be negative and must not pass for
      // controls. As the ESC is still held back, the control goes out ahead of it: ESC LF 7
      // becomes LF ESC 7.
      if (c >= 0 && c < 0x20 && c != kCan && c != kSub) {
        // A control inside the sequence acts and the sequence goes on.
        out_ += c;
        state_ = State::Escape;
        return;
      }
      break;
  }
  out_ += kEsc;
  out_ += c;
  // Comes after ESC 8 is in out_, so that the sets are designated once libvterm has restored its
  // own state.
  if (c == '8') Restore();
}

void TerminalTracker::Csi(char c) {
  sequence_ += c;
  if (IsFinal(c)) {
    EndCsi();
  } else if (c == kEsc) {
    sequence_.pop_back();
    GiveUp();
    state_ = State::Escape;
  } else if (c == kCan || c == kSub) {
    GiveUp();
  } else if (sequence_.size() > kLongest) {
    GiveUp();
    state_ = State::Intermediate;  // passed on up to its final byte
  }
}

void TerminalTracker::EndCsi() {
  state_ = State::Ground;
  const std::string sequence = std::move(sequence_);
  sequence_.clear();
  // Put out first, so that what Rendition or Restore adds reaches libvterm after the sequence it
  // completes.
  out_ += sequence;
  const char final = sequence.back();
  const std::string_view body = std::string_view(sequence).substr(2, sequence.size() - 3);
  const bool plain = body.find_first_not_of("0123456789;:") == std::string_view::npos;
  if (final == 'm' && plain) {
    Rendition(body);
  } else if (body == "!" && final == 'p') {
    modes_ = Modes{};  // DECSTR
  } else if ((final == 'h' || final == 'l') && (body == "?1048" || body == "?1049")) {
    // The alternate screen's cursor save is DECSC's.
    if (final == 'h') {
      Save();
    } else {
      Restore();
    }
  }
}

void TerminalTracker::Rendition(std::string_view parameters) {
  const bool dim = modes_.dim, conceal = modes_.conceal;
  bool fontGiven = false;
  const std::vector<std::string_view> list = Split(parameters, ';');
  // With "0;2;38;5;8", 0 clears both, 2 sets dim, and 38 followed by 5 skips two parts, so the 8
  // is taken as a colour index and not as conceal. An empty list has one empty part, which resets
  // like 0.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A part with colons carries its subparameters within itself, so nothing after it needs
    // skipping.
    if (list[i].find(':') != std::string_view::npos) continue;
    switch (const int number = Number(list[i])) {
      case -1:
      case 0:
        modes_.dim = modes_.conceal = false;
        break;
      case 2:
        modes_.dim = true;
        break;
      case 22:
        modes_.dim = false;
        break;
      case 8:
        modes_.conceal = true;
        break;
      case 28:
        modes_.conceal = false;
        break;
      case 38:
      case 48:
      case 58:
        // A colour's own numbers (5;n or 2;r;g;b) are no renditions.
        if (i + 1 < list.size())
          i += Number(list[i + 1]) == 5 ? 2 : Number(list[i + 1]) == 2 ? 4 : 0;
        break;
      default:
        fontGiven = fontGiven || (number >= 10 && number <= 19);
        break;
    }
  }
  // The font in a sequence of its own (the one before may hold all the
  // parameters libvterm takes); a font the program chose is not shown.
  if (modes_.dim != dim || modes_.conceal != conceal || fontGiven) {
    // Dim and conceal travel as bits of the font number, which the screen reads back from each
    // cell. No bits set gives 10, the default font.
    const int font = (modes_.dim ? kDimFont : 0) | (modes_.conceal ? kConcealFont : 0);
    out_ += "\x1b[1" + std::to_string(font) + "m";
  }
}

void TerminalTracker::Osc(char c) {
  // The ESC is not in sequence_, so giving up passes on the text before it, and Escape handles the
  // ESC with this byte.
  if (state_ == State::OscEscape) {
    if (c == '\\') {
      EndOsc("\x1b\\");
      return;
    }
    // ESC ends the string and starts a sequence.
    GiveUp();
    state_ = State::Escape;
    Escape(c);
    return;
  }
  if (c == kBel) {
    EndOsc("\x07");
  } else if (c == kEsc) {
    state_ = State::OscEscape;
  } else if (c == kCan || c == kSub || sequence_.size() >= kLongest) {
    sequence_ += c;
    GiveUp();
    state_ = State::String;  // the rest of a long string goes on unread
    if (c == kCan || c == kSub) state_ = State::Ground;
  } else {
    sequence_ += c;
  }
}

void TerminalTracker::EndOsc(std::string_view terminator) {
  state_ = State::Ground;
  const std::string sequence = std::move(sequence_);
  sequence_.clear();
  // The program's own terminator is handed on, so an answer ends as its query did.
  if (AnswerColours(std::string_view(sequence).substr(2), terminator)) return;
  out_ += sequence;
  out_ += terminator;
}

// OSC 4 ; n ; ? (any number of pairs) and OSC 10 ; ? (and 11, 12 ... for
// the parameters after it): answered, and kept from libvterm, when every
// part is a query.
bool TerminalTracker::AnswerColours(std::string_view body, std::string_view terminator) {
  const std::vector<std::string_view> parts = Split(body, ';');
  const int code = Number(parts[0]);
  std::string answers;
  // The code and its pairs make an odd count: "4;1;?;2;?" has five parts and asks for colours 1
  // and 2.
  if (code == 4 && parts.size() >= 3 && parts.size() % 2 == 1) {
    for (std::size_t i = 1; i < parts.size(); i += 2) {
      const int index = Number(parts[i]);
      // Answers are collected and sent after the loop, so one part that is no query leaves the
      // whole sequence to libvterm with nothing answered.
      if (parts[i + 1] != "?" || index < 0 || index > 255) return false;
      answers += ColourAnswer(index, PcColourOfIndex(index), terminator);
    }
  } else if ((code == 10 || code == 11) && parts.size() >= 2) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (parts[i] != "?") return false;
      // Each further part asks for the next number: "10;?;?" asks for 10 and 11. Those past 11 get
      // no answer but are still kept from libvterm.
      const int dynamic = code + static_cast<int>(i) - 1;
      if (dynamic <= 11) {
        answers += ColourAnswer(-dynamic, dynamic == 10 ? kDefaultForeground : kDefaultBackground,
                                terminator);
      }
    }
  } else {
    return false;
  }
  reply_(answers);
  return true;
}

// `code` is the colour's index for OSC 4, minus the OSC number for 10 and 11.
std::string TerminalTracker::ColourAnswer(int code, int pcColour,
                                          std::string_view terminator) const {
  // Colours come from the palette registers last set. Multiplying by 0x101 repeats the byte to
  // fill 16 bits: 0xAA becomes 0xAAAA, and 0xFF the full 0xFFFF.
  const std::uint32_t rgb = EgaRgb(palette_.registers[pcColour & 15]);
  const unsigned red = (rgb >> 16 & 0xFF) * 0x101, green = (rgb >> 8 & 0xFF) * 0x101,
                 blue = (rgb & 0xFF) * 0x101;
  char text[64];
  if (code >= 0) {
    std::snprintf(text, sizeof text, "\x1b]4;%d;rgb:%04x/%04x/%04x", code, red, green, blue);
  } else {
    std::snprintf(text, sizeof text, "\x1b]%d;rgb:%04x/%04x/%04x", -code, red, green, blue);
  }
  return text + std::string(terminator);
}

void TerminalTracker::Restore() {
  // Dim and conceal come back here without a font sequence, since libvterm restores the rendition
  // itself.
  modes_ = saved_;
  // libvterm restores the cursor and the rendition but not the sets.
  static constexpr char kShifts[4][3] = {"\x0f", "\x0e", "\x1bn", "\x1bo"};
  static constexpr char kDesignators[4] = {'(', ')', '*', '+'};
  for (int set = 0; set < 4; ++set) {
    out_ += kEsc;
    out_ += kDesignators[set];
    out_ += modes_.sets[set];
  }
  // Indexed by the shift: SI, SO, ESC n and ESC o select sets 0 to 3.
  out_ += kShifts[modes_.shift];
}

// Passes on what was gathered, unjudged. It leaves Ground behind, so a caller that needs another
// state sets it afterwards.
void TerminalTracker::GiveUp() {
  out_ += sequence_;
  sequence_.clear();
  state_ = State::Ground;
}

}  // namespace zeb
