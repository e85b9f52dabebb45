// Arbitrary headless script text: it parses into commands or fails with a
// ScriptError naming a line of the text, whose message is short and printable;
// nothing else is ever thrown, and every command is within its ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "pc/headless/headless_backend.h"

namespace {

using zeb::ScriptCommand;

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

void CheckCommand(const ScriptCommand& cmd, int lines, std::size_t bytes) {
  using Kind = ScriptCommand::Kind;
  CHECK(cmd.line >= 1 && cmd.line <= lines);
  switch (cmd.kind) {
    case Kind::Mouse:
    case Kind::Click:
      CHECK(cmd.x >= -10000 && cmd.x <= 10000 && cmd.y >= -10000 && cmd.y <= 10000);
      CHECK(cmd.buttons >= 0 && cmd.buttons <= 3);
      break;
    case Kind::Buttons:
      CHECK(cmd.buttons >= 0 && cmd.buttons <= 3);
      break;
    case Kind::Wait:
      CHECK(cmd.seconds >= 0 && cmd.seconds <= 1e7);
      break;
    case Kind::Expect:
      CHECK(!cmd.text.empty() && cmd.text.size() <= bytes);
      CHECK(cmd.seconds >= 0 && cmd.seconds <= 3600);
      break;
    case Kind::Key:
      // None for a quoted text that held no character code page 437 has.
      CHECK(cmd.keys.size() <= bytes);
      break;
    case Kind::Screenshot:
    case Kind::DumpPage:
    case Kind::DumpText:
      CHECK(!cmd.file.empty());
      break;
    case Kind::Pointer:
      CHECK(cmd.count >= 1 && cmd.count <= 10000);
      break;
    case Kind::Pad:
      break;
    case Kind::PadAxis:
      CHECK(cmd.value >= -1 && cmd.value <= 1);
      CHECK(cmd.seconds >= 0 && cmd.seconds <= 1e7);
      break;
    case Kind::Quit:
      break;
  }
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
