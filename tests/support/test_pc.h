// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless emulated PC for tests: a temporary C: drive, the scripted
// backend, the event log and the Screen, all in-process.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives/dos_drives.h"
#include "dos/shell/command_runner.h"
#include "menu/spine/menu.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"

namespace zeb::test {

// A fresh, empty temporary folder, removed again by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The whole content of a host file ("" when it cannot be read).
std::string Bytes(const std::filesystem::path& path);
// Replaces a host file's content.
void Put(const std::filesystem::path& path, std::string_view bytes);
// A record-file slot laid out by hand: length low, length high, the text, padding.
std::string Slot(int size, std::string_view text, char padding = '\0');
// The error number an action throws (a ServiceError: the PC's or DOS's), 0
// when it throws none.
int ErrorOf(const std::function<void()>& action);

// The INKEY$ forms of a row of keys.
std::vector<std::string> DosKeys(const std::vector<KeyEvent>& keys);

struct TestPcOptions {
  LocalTime start{1995, 1, 1, 9, 0, 0};
  int mouseButtons = 2;
};

// Command lines handed to DOS without an interpreter: logged as "exec LINE".
class LoggedCommands : public CommandRunner {
 public:
  explicit LoggedCommands(EventLog& log) : log_(log) {}
  void RunCommand(std::string_view line) override { log_.Write("exec " + std::string(line)); }

 private:
  EventLog& log_;
};

class TestPc {
 public:
  explicit TestPc(TestPcOptions options = {});

  // C: is mapped to this folder; D: is unmapped unless MapD is called.
  const std::filesystem::path& CFolder() const { return c_.path(); }
  std::filesystem::path MapD();

  // Loads a headless script (the syntax of `--script`).
  void Script(std::string_view text) { backend.LoadScript(text); }

  // The rows of the current page as dump-text shows them.
  std::vector<std::string> TextRows() const;
  std::string TextRow(int row) const { return TextRows().at(row - 1); }
  int Pixel(int x, int y) const { return machine.Graphics().At(x, y); }

  // Host file helpers relative to the C: folder.
  std::string ReadHostFile(const std::filesystem::path& relative) const;
  void WriteHostFile(const std::filesystem::path& relative, std::string_view bytes) const;

 private:
  TempFolder c_;
  TempFolder d_;

 public:
  DosDrives drives;
  EventLog log;
  HeadlessBackend backend;
  Pc machine;
  LoggedCommands commands{log};

  // The menu's view of this PC, with `commands` as its interpreter.
  Menu MenuFor(RunState& state, HardwareProbes& probes) {
    return Menu{machine, drives, commands, state, probes};
  }
};

}  // namespace zeb::test
