// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window backend lives in a module of its own, zebmenu-window.so, with SDL
// and the fifty-odd libraries it brings; the PC loads it only to open a
// window, so a headless run loads none of them.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc/backend.h"

namespace zeb {

inline constexpr int kDefaultScale = 2;  // 1280 x 960

enum class WindowPlacement { Windowed, Fullscreen };

struct WindowOptions {
  // Window size is (640 x 480) times the scale: the 4:3 aspect of the
  // original display, whose 350 lines are stretched to 480. 0 or less: the
  // largest whole scale that fits the display's work area. A scale whose
  // window would not fit there is reduced to one that does.
  double scale = 0;
  WindowPlacement placement = WindowPlacement::Windowed;
  // When set, the window's contents are saved there (PNG, or BMP for a
  // ".bmp" name) once `screenshotAfter` seconds have passed, and the PC then
  // powers off: a self-ending window run for smoke tests.
  std::optional<std::filesystem::path> screenshotFile;
  double screenshotAfter = 2.0;
};

// Loads the module and opens the window; null with the reason in `error`
// when the module or a display is missing.
std::unique_ptr<Backend> OpenWindow(const WindowOptions& options, std::string& error);

// What the module exports under kOpenWindowSymbol: a window backend the
// caller owns, or null with the reason in `error`.
using OpenWindowEntry = Backend* (*)(const WindowOptions& options, std::string& error);
inline constexpr const char* kOpenWindowSymbol = "zeb_open_window_v2";

// Brings the window of the PC `pid` (its X11 id `window`, 0 when unknown) to
// the front where the window manager offers it; false when it cannot.
bool RaiseWindow(std::uint64_t window, pid_t pid);

using RaiseWindowEntry = bool (*)(std::uint64_t window, pid_t pid);
inline constexpr const char* kRaiseWindowSymbol = "zeb_raise_window_v1";
inline constexpr const char* kWindowModuleName = "zebmenu-window.so";

}  // namespace zeb
