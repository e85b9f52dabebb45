// SPDX-License-Identifier: GPL-2.0-or-later
#include "pc/host/window_module.h"

#include <dlfcn.h>

#include <system_error>
#include <vector>

// Where an installed module lies, relative to the installed program.
#ifndef ZEB_WINDOW_MODULE_FROM_BIN
#define ZEB_WINDOW_MODULE_FROM_BIN "../lib/zebmenu"
#endif

namespace zeb {
namespace {

// Beside the program (a build tree), then where an installation puts it.
std::vector<std::filesystem::path> ModulePlaces() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {kWindowModuleName};
  const std::filesystem::path folder = program.parent_path();
  return {folder / kWindowModuleName, folder / ZEB_WINDOW_MODULE_FROM_BIN / kWindowModuleName};
}

// The module's entry `symbol`; null with the reason in `error`.
void* ModuleEntry(const char* symbol, std::string& error) {
  void* module = nullptr;
  std::string reason;
  for (const std::filesystem::path& place : ModulePlaces()) {
    // Never closed: SDL and the libraries under it are not made to be unloaded.
    module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module) break;
    if (reason.empty()) reason = dlerror();
  }
  if (!module) {
    error = "the window module cannot be loaded: " + reason;
    return nullptr;
  }
  void* entry = dlsym(module, symbol);
  if (!entry) error = std::string("the window module has no ") + symbol;
  return entry;
}

}  // namespace

std::unique_ptr<Backend> OpenWindow(const WindowOptions& options, std::string& error) {
  const auto open = reinterpret_cast<OpenWindowEntry>(ModuleEntry(kOpenWindowSymbol, error));
  if (!open) return nullptr;
  return std::unique_ptr<Backend>(open(options, error));
}

bool RaiseWindow(std::uint64_t window, pid_t pid) {
  std::string error;
  const auto raise = reinterpret_cast<RaiseWindowEntry>(ModuleEntry(kRaiseWindowSymbol, error));
  return raise && raise(window, pid);
}

}  // namespace zeb
