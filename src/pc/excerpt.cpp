// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/excerpt.h"

#include <cstdio>

namespace zeb {

// Measures the limit in characters as shown, so an escaped byte counts four.
std::string Excerpt(std::string_view text, std::size_t length) {
  std::string excerpt;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    std::string shown(1, c);
    if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown = escaped;
    }
    // An escape goes in whole or not at all; the dots come on top of `length`.
    if (excerpt.size() + shown.size() > length) return excerpt + "...";
    excerpt += shown;
  }
  return excerpt;
}

}  // namespace zeb
