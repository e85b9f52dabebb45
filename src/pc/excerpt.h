// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Outside input quoted in a message: a short, printable excerpt, so that a
// huge or binary word never floods the terminal or moves its cursor.
#include <string>
#include <string_view>

namespace zeb {

// At most `length` characters of `text`; bytes outside printable ASCII as
// \xNN; "..." at the end when cut.
inline constexpr std::size_t kExcerptLength = 40;
std::string Excerpt(std::string_view text, std::size_t length = kExcerptLength);

}  // namespace zeb
