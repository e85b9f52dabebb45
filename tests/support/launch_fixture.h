// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless PC with a fresh installation, booted as zebmenu boots it: the
// command interpreter runs C:\ZEB\MENU\ZEBMENU.BAT, whose "ZEBSTART" runs the
// menu program, until the script ends and the PC powers off.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dos/console/pipe_console.h"
#include "dos/shell/interpreter.h"
#include "menu/data/entries.h"
#include "menu/data/install.h"
#include "menu/data/record_file.h"
#include "menu/spine/program.h"
#include "menu/spine/run_state.h"
#include "pc/power_off.h"
#include "pc/probes/fixed_probes.h"
#include "support/menu_screen.h"
#include "support/test_pc.h"

namespace zeb::test {

// Whether the PC's C: drive starts with a fresh installation.
enum class Installed { Yes, No };

class LaunchPc {
 public:
  explicit LaunchPc(Installed installed = Installed::Yes) {
    if (installed == Installed::Yes) InstallMenu(pc.drives);
  }

  std::filesystem::path MenuFolder() const { return pc.CFolder() / "ZEB" / "MENU"; }

  void SetOption(int record, std::string_view text) {
    WriteRecord("ZEBMENU.CFG", kConfigSlot, record, text);
  }
  void SetProgram(int group, int line, std::string_view text) {
    WriteRecord(ProgramFileName(group, WithPath::No), kProgramSlot, line, text);
  }
  std::string Program(int group, int line) const {
    return ReadRecord(ProgramFileName(group, WithPath::No), kProgramSlot, line);
  }
  std::string RememberedGroup() const { return ReadRecord("MEMORY.ZEB", kMemorySlot, 1); }
  bool MemoryFileExists() const {
    for (const auto& item : std::filesystem::directory_iterator(MenuFolder())) {
      if (ToUpper(item.path().filename().string()) == "MEMORY.ZEB") return true;
    }
    return false;
  }
  std::string BatchFile() const { return pc.ReadHostFile("ZEB/MENU/ZEBMENU.BAT"); }

  // Boots with `script`; returns when the PC has powered off.
  void Boot(std::string_view script) {
    PipeConsole console(pc.machine);
    Boot(script, console, nullptr);
  }
  // The same with host programs run by `console` and noted in `history` (none: no history).
  void Boot(std::string_view script, Console& console, ProgramHistory* history) {
    pc.Script(script);
    CommandInterpreter interpreter(pc.machine, pc.drives, console);
    if (history != nullptr) interpreter.KeepHistory(*history);
    interpreter.AddProgram(std::string(kStartWord), [&] {
      return RunMenuProgram(pc.machine, pc.drives, interpreter, probes);
    });
    interpreter.SetBootBatch({std::string(kBatchFilePath), std::string(kInstallDirectory)});
    try {
      interpreter.Boot();
    } catch (const PowerOff&) {
    }
  }

  // The logged events without their time stamps.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const std::string& line : pc.log.Lines()) {
      const std::size_t blank = line.find(' ');
      events.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
    }
    return events;
  }
  int Count(std::string_view event) const {
    int n = 0;
    for (const std::string& e : Events()) n += e == event;
    return n;
  }

  TestPc pc;
  FixedProbes probes;

 private:
  static std::string ToUpper(std::string text) {
    for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
  }
  void WriteRecord(const std::string& name, int slot, int record, std::string_view text) {
    RecordFile file;
    file.OpenHost(MenuFolder() / name, slot);
    file.Write(record, text);
    file.Close();
  }
  std::string ReadRecord(const std::string& name, int slot, int record) const {
    RecordFile file;
    file.OpenHost(MenuFolder() / name, slot);
    std::string text = file.Read(record);
    file.Close();
    return text;
  }
};

}  // namespace zeb::test
