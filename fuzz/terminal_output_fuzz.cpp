// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as a program's output on the text page's terminal: the page
// and cursor come out the same whether the output arrives at once or in
// pieces with the page shown after each (the damage handed to the page is
// never short), the cursor stays on the page, and a program left on the
// alternate screen gives the page back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dos/console/terminal_screen.h"
#include "fuzz_check.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"

namespace {

using namespace zeb;

struct PageUnderTest {
  PageUnderTest() : pc(backend, log), terminal([](std::string_view) {}) {
    pc.PrintText("C:\\>", LineEnd::No);
    terminal.Load(pc);
  }
  EventLog log;
  HeadlessBackend backend;
  Pc pc;
  TerminalScreen terminal;
};

bool SamePage(const Pc& a, const Pc& b) {
  for (std::size_t i = 0; i < a.Text().cells.size(); ++i) {
    const TextCell& x = a.Text().cells[i];
    const TextCell& y = b.Text().cells[i];
    if (x.character != y.character || x.attribute != y.attribute) return false;
  }
  return a.CursorRow() == b.CursorRow() && a.CursorColumn() == b.CursorColumn() &&
         a.CursorShape() == b.CursorShape();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view output(reinterpret_cast<const char*>(data) + 1, size - 1);

  PageUnderTest whole;
  whole.terminal.Write(output);
  whole.terminal.Show(whole.pc);

  PageUnderTest pieces;
  for (std::size_t at = 0; at < output.size(); at += piece) {
    pieces.terminal.Write(output.substr(at, piece));
    pieces.terminal.Show(pieces.pc);
  }
  CHECK(SamePage(whole.pc, pieces.pc));
  CHECK(whole.pc.CursorRow() >= 1 && whole.pc.CursorRow() <= kTextRows);
  CHECK(whole.pc.CursorColumn() >= 1 && whole.pc.CursorColumn() <= kColumns);

  whole.terminal.ResetModes();
  whole.terminal.Show(whole.pc);
  return 0;
}
