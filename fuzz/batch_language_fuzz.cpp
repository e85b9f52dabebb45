// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary batch files run by the interpreter on a headless PC whose drive C
// holds a link to a folder outside it: nothing but a power-off ever leaves
// the interpreter, and the outside folder stays as it was whatever the file
// commands, the batch language and %-expansion make of the input. Host
// programs are not run (the console only counts them).
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "dos/console/console.h"
#include "dos/drives/dos_drives.h"
#include "dos/shell/interpreter.h"
#include "fuzz_check.h"
#include "pc/event_log.h"
#include "pc/headless/headless_backend.h"
#include "pc/pc.h"
#include "pc/power_off.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zeb;

class NoPrograms : public Console {
 public:
  int Run(const ProgramRun&, const ProgramFolder&) override { return ++runs_ % 256; }

 private:
  int runs_ = 0;
};

struct Drive {
  fuzz::ScratchFolder scratch;
  fs::path c = scratch.path() / "C";
  fs::path outside = scratch.path() / "outside";
  Drive() {
    fs::create_directories(outside);
    std::ofstream(outside / "SECRET.TXT") << "secret";
  }
  // Each input starts from the same drive, so that what the inputs copy and
  // make does not pile up from one to the next.
  void Reset() const {
    fs::remove_all(c);
    fs::create_directories(c / "SUB");
    std::ofstream(c / "README.TXT") << "read me\r\n";
    std::ofstream(c / "SUB" / "A.BAT") << "ECHO %1\r\nSHIFT\r\n";
    fs::create_directory_symlink(outside, c / "OUT");
  }
  bool OutsideUntouched() const {
    std::ifstream in(outside / "SECRET.TXT");
    std::stringstream content;
    content << in.rdbuf();
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(outside)) ++entries;
    return content.str() == "secret" && entries == 1;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Drive drive;
  drive.Reset();
  HeadlessBackend backend;
  EventLog log;
  Pc pc(backend, log);
  DosDrives drives;
  drives.Map('C', drive.c);
  NoPrograms console;
  CommandInterpreter interpreter(pc, drives, console);
  TextLines lines(std::string(reinterpret_cast<const char*>(data), size));
  try {
    interpreter.RunBatch(lines);
  } catch (const PowerOff&) {
    // A wait for a key or a batch that never ends: the script is empty.
  }
  CHECK(drive.OutsideUntouched());
  CHECK(fs::is_symlink(drive.c / "OUT"));
  return 0;
}
