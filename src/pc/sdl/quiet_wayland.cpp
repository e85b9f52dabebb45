// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/sdl/quiet_wayland.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace zeb {
namespace {

// libwayland-client's wl_log_func_t and wl_log_set_handler_client.
using LogHandler = void (*)(const char* format, va_list arguments);
using SetHandler = void (*)(LogHandler);

void Silent(const char*, va_list) {}

// What the library does by default; it offers no way to ask for its own back.
void ToStderr(const char* format, va_list arguments) {
  std::vfprintf(stderr, format, arguments);
}

void Install(void* library, LogHandler handler) {
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "wl_log_set_handler_client"))) {
    set(handler);
  }
}

}  // namespace

QuietWayland::QuietWayland() : library_(dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL)) {
  if (library_) Install(library_, Silent);
}

QuietWayland::~QuietWayland() {
  if (!library_) return;
  Install(library_, ToStderr);
  dlclose(library_);
}

}  // namespace zeb
