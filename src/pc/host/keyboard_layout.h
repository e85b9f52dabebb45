// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The host's keyboard layout, as XKB names it ("de", "ch" with variant "fr"):
// what the PC's keyboard is, for programs that need telling (DOSBox).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zeb {

struct KeyboardLayout {
  std::string layout = "us";
  std::string variant;
  bool operator==(const KeyboardLayout&) const = default;
};

// Reads an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The first of the host's layouts: XKB_DEFAULT_LAYOUT (and _VARIANT), as a
// Wayland compositor takes it; else the system's keyboard file (XKBLAYOUT
// and XKBVARIANT, as the X server and the console take them); else the
// territory of the locale (LC_ALL, LC_CTYPE, LANG); else "us".
KeyboardLayout HostKeyboardLayout(const EnvironmentLookup& environment,
                                  const std::filesystem::path& systemFile);
KeyboardLayout HostKeyboardLayout();  // the process's environment, /etc/default/keyboard

// The parts, for tests: a keyboard file's text (see keyboard(5)), a locale name.
std::optional<KeyboardLayout> LayoutOfKeyboardFile(std::string_view text);
// The X server's _XKB_RULES_NAMES: rules, model, layouts, variants and
// options, each ended by a zero byte.
std::optional<KeyboardLayout> LayoutOfXkbRulesNames(std::string_view names);
std::optional<KeyboardLayout> LayoutOfLocale(std::string_view locale);

}  // namespace zeb
