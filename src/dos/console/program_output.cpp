// SPDX-License-Identifier: GPL-2.0-or-later
#include "dos/console/program_output.h"

#include "pc/cp437.h"

namespace zeb {

namespace {

constexpr int kTabStop = 8;

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// Length of the complete UTF-8 characters at the start of `text`.
std::size_t CompletePrefix(std::string_view text) {
  std::size_t start = text.size();
  // Step back over at most three continuation bytes to the last lead byte.
  while (start > 0 && text.size() - start < 4 &&
         (static_cast<unsigned char>(text[start - 1]) & 0xc0) == 0x80) {
    --start;
  }
  if (start == 0) return text.size();
  const auto lead = static_cast<unsigned char>(text[start - 1]);
  const std::size_t have = text.size() - (start - 1);
  std::size_t need = 1;
  if ((lead & 0xe0) == 0xc0) {
    need = 2;
  } else if ((lead & 0xf0) == 0xe0) {
    need = 3;
  } else if ((lead & 0xf8) == 0xf0) {
    need = 4;
  }
  return have < need ? start - 1 : text.size();
}

}  // namespace

ProgramOutput::~ProgramOutput() {
  Flush();
}

void ProgramOutput::Write(std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (escape_ == Escape::Start) {
      // ESC [ opens a control sequence; ESC and any other byte is a two-byte escape.
      escape_ = c == '[' ? Escape::Sequence : Escape::None;
    } else if (escape_ == Escape::Sequence) {
      if (byte >= 0x40 && byte <= 0x7e) escape_ = Escape::None;
    } else if (IsControl(byte)) {
      ShowText();
      Control(c);
    } else {
      text_.push_back(c);
    }
  }
  const std::size_t complete = CompletePrefix(text_);
  const std::string rest = text_.substr(complete);
  text_.resize(complete);
  ShowText();
  text_ = rest;
}

void ProgramOutput::Flush() {
  text_.resize(CompletePrefix(text_));
  ShowText();
}

void ProgramOutput::ShowText() {
  if (text_.empty()) return;
  pc_.PrintText(Utf8ToCp437(text_));
  text_.clear();
}

void ProgramOutput::Control(char c) {
  switch (c) {
    case '\n':
      pc_.PrintText("", LineEnd::Yes);
      break;
    case '\r':
      pc_.Locate(pc_.CursorRow(), 1);
      break;
    case '\t': {
      const int spaces = kTabStop - (pc_.CursorColumn() - 1) % kTabStop;
      pc_.PrintText(std::string(spaces, ' '));
      break;
    }
    case '\x1b':
      escape_ = Escape::Start;
      break;
    default:
      break;  // bell, backspace and the like have no place on the page
  }
}

}  // namespace zeb
