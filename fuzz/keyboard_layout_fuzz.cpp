// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as the host's keyboard settings: a keyboard file, the X
// server's _XKB_RULES_NAMES and a locale name. The readers never fail, a
// layout they take is a name of one line, and what DOSBox is told is a code
// of the PC's own table, whatever the host wrote.
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/console/dos_keyboard_code.h"
#include "fuzz_check.h"
#include "pc/host/keyboard_layout.h"

namespace {

using namespace zeb;

void CheckLayout(const std::optional<KeyboardLayout>& layout, std::string_view ends) {
  if (!layout) return;
  CHECK(!layout->layout.empty());
  CHECK(layout->layout.find_first_of(ends) == std::string::npos);
  CHECK(layout->variant.find_first_of(ends) == std::string::npos);
  const std::string_view code = DosKeyboardCode(*layout);
  CHECK(code.size() >= 2 && code.size() <= 3);
  for (const char c : code) CHECK(c >= 'a' && c <= 'z');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckLayout(LayoutOfKeyboardFile(text), std::string_view("\n,", 2));
  CheckLayout(LayoutOfXkbRulesNames(text), std::string_view("\0,", 2));
  CheckLayout(LayoutOfLocale(text), std::string_view(".@", 2));
  return 0;
}
