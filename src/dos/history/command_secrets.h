// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Secrets a command line may carry (a password option, the password of a
// URL) are masked before the line is kept anywhere.
#include <string>
#include <string_view>

namespace zeb {

inline constexpr std::string_view kMaskedSecret = "***";

// `line` with the values of password-like options ("--password=X",
// "--password X", "PASSWORD=X", "/pwd:X") and the password of
// "scheme://user:password@host" replaced by kMaskedSecret.
std::string MaskSecrets(std::string_view line);

}  // namespace zeb
