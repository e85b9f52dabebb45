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

namespace zeb {

inline constexpr int kDefaultScale = 2;  // 1280 x 960

enum class SdlWindow { Windowed, Fullscreen };

struct SdlOptions {
  // Window size is (640 x 480) times the scale: the 4:3 aspect of the
  // original display, whose 350 lines are stretched to 480. 0 or less: the
  // largest that fits the display.
  int scale = 0;
  SdlWindow mode = SdlWindow::Windowed;
  // When set, the window's contents are saved there (PNG, or BMP for a
  // ".bmp" name) once `screenshotAfter` seconds have passed, and the PC then
  // powers off: a self-ending window run for smoke tests.
  std::optional<std::filesystem::path> screenshotFile;
  double screenshotAfter = 2.0;
};

class SdlBackend : public Backend {
 public:
  // Opens the window; null with the reason in `error` when there is no display.
  static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void Idle(Pc& pc, std::optional<double> waitLeft) override;
  double Uptime() override;
  LocalTime Now() override;
  void StartTone(double hertz, double seconds) override;
  void IdleWhileProgramRuns(Pc& pc, int outputFd) override;
  bool ProgramsUseTerminal() const override;

  // Saves what the window shows now, read from SDL's window surface (PNG,
  // or BMP for a ".bmp" name). Throws std::runtime_error on failure.
  void SaveWindowScreenshot(const std::filesystem::path& file);

 private:
  struct Impl;
  SdlBackend(std::unique_ptr<Impl> impl, const SdlOptions& options);

  std::unique_ptr<Impl> impl_;
  SdlOptions options_;
  std::chrono::steady_clock::time_point powerOn_;
};

}  // namespace zeb
