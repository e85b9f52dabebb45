// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary headless script text: it parses into commands or fails with a
// ScriptError naming a line of the text, whose message is short and printable;
// nothing else is ever thrown, and every command is within its ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz_check.h"
#include "pc/headless/headless_backend.h"

namespace {

using zeb::ScriptCommand;
namespace script = zeb::script;

int LineCount(std::string_view text) {
  int lines = 1;
  for (const char c : text) lines += c == '\n';
  return lines;
}

bool Printable(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// The ranges of each command's arguments; `bytes` bounds what a text can hold.
struct CheckRanges {
  std::size_t bytes;
  void operator()(const script::Mouse& c) const {
    CHECK(c.x >= -10000 && c.x <= 10000 && c.y >= -10000 && c.y <= 10000);
  }
  void operator()(const script::Click& c) const {
    CHECK(c.x >= -10000 && c.x <= 10000 && c.y >= -10000 && c.y <= 10000);
    CHECK(c.buttons >= 0 && c.buttons <= 3);
  }
  void operator()(const script::Buttons& c) const { CHECK(c.buttons >= 0 && c.buttons <= 3); }
  void operator()(const script::Wait& c) const { CHECK(c.seconds >= 0 && c.seconds <= 1e7); }
  void operator()(const script::Expect& c) const {
    CHECK(!c.text.empty() && c.text.size() <= bytes);
    CHECK(c.seconds >= 0 && c.seconds <= 3600);
  }
  // None for a quoted text that held no character code page 437 has.
  void operator()(const script::Key& c) const { CHECK(c.keys.size() <= bytes); }
  void operator()(const script::Screenshot& c) const { CHECK(!c.file.empty()); }
  void operator()(const script::DumpPage& c) const { CHECK(!c.file.empty()); }
  void operator()(const script::DumpText& c) const { CHECK(!c.file.empty()); }
  void operator()(const script::Pointer& c) const { CHECK(c.count >= 1 && c.count <= 10000); }
  void operator()(const script::Pad&) const {}
  void operator()(const script::PadStick& c) const {
    CHECK(c.value >= -1 && c.value <= 1);
    CHECK(c.seconds >= 0 && c.seconds <= 1e7);
  }
  void operator()(const script::Wheel& c) const { CHECK(c.steps >= -100 && c.steps <= 100); }
  void operator()(const script::Hold&) const {}
  void operator()(const script::DumpSelection& c) const { CHECK(!c.file.empty()); }
  void operator()(const script::Quit&) const {}
};

void CheckCommand(const ScriptCommand& cmd, int lines, std::size_t bytes) {
  CHECK(cmd.line >= 1 && cmd.line <= lines);
  std::visit(CheckRanges{bytes}, cmd.action);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = LineCount(text);
  try {
    for (const ScriptCommand& cmd : zeb::ParseScript(text)) CheckCommand(cmd, lines, size);
  } catch (const zeb::ScriptError& error) {
    CHECK(error.line() >= 1 && error.line() <= lines);
    const std::string_view message = error.what();
    // The longest message: its fixed words, an excerpt of 40 characters and "...".
    CHECK(message.size() <= 100);
    CHECK(Printable(message));
  }
  return 0;
}
