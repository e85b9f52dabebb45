// SPDX-License-Identifier: GPL-2.0-or-later
// The window module's exports: opens the SDL window backend, and brings
// another PC's window to the front.
#include <string_view>

#include "pc/host/window_module.h"
#include "pc/sdl/sdl_backend.h"
#include "pc/sdl/x11_raise.h"

extern "C" __attribute__((visibility("default"))) zeb::Backend* zeb_open_window_v2(
    const zeb::WindowOptions& options, std::string& error) {
  return zeb::SdlBackend::Create(options, error).release();
}

extern "C" __attribute__((visibility("default"))) bool zeb_raise_window_v1(std::uint64_t window,
                                                                           pid_t pid) {
  return zeb::RaiseX11Window(window, pid);
}

// The loader names the entries by these constants; they must agree.
static_assert(std::string_view(zeb::kOpenWindowSymbol) == "zeb_open_window_v2");
static_assert(std::string_view(zeb::kRaiseWindowSymbol) == "zeb_raise_window_v1");
