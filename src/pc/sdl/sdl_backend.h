// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window backend: the emulated display in an SDL2 window, host mouse and
// keyboard as the PC's input devices, host audio as its speaker and the host's
// local time as its clock. SDL itself stays inside src/pc/sdl/.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pc/backend.h"
#include "pc/host/host_clock.h"
#include "pc/host/window_module.h"

namespace zeb {

class SdlBackend : public Backend {
 public:
  // Opens the window; null with the reason in `error` when there is no display.
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void Idle(Pc& pc, std::optional<double> waitLeft) override;
  double Uptime() override;
  LocalTime Now() override;
  void StartTone(double hertz, double seconds) override;
  void IdleWhileProgramRuns(Pc& pc, int outputFd, int endFd) override;
  void SetHostSelection(HostSelection which, std::string_view text) override;
  std::uint64_t DesktopWindow() override;
  ScreenUse Screen() const override;
  // The X server's layout where the window is on X11, else the host's.
  KeyboardLayout KeyboardLayoutInUse() const override;

  // Saves what the window shows now, read from SDL's window surface (PNG,
  // or BMP for a ".bmp" name). Throws std::runtime_error on failure.
  void SaveWindowScreenshot(const std::filesystem::path& file);

 private:
  struct Impl;
  SdlBackend(std::unique_ptr<Impl> impl, const WindowOptions& options);

  std::unique_ptr<Impl> impl_;
  WindowOptions options_;
  std::chrono::steady_clock::time_point powerOn_;
  HostClock clock_;
};

}  // namespace zeb
