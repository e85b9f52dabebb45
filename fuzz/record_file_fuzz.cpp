// SPDX-License-Identifier: GPL-2.0-or-later
// Arbitrary bytes as the content of a record file: reading never fails or
// overreads, and the field readers and every writer's composition keep their
// promises on whatever texts the slots hold.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "dos/drives/dos_error.h"
#include "fuzz_check.h"
#include "menu/data/entries.h"
#include "menu/data/record_file.h"
#include "scratch_folder.h"

namespace {

using namespace zeb;

void ExerciseFields(const std::string& text) {
  // Windows of eight positions, 0 to 7, 5 to 12 and on to 95 to 102, reach below position 1 and
  // past 93, where a program record's last field ends. An empty field passes the second check too,
  // since an empty string is found in any text.
  for (int first = 0; first <= 95; first += 5) {
    const std::string field = Field(text, first, first + 7);
    CHECK(field.size() <= 8);
    CHECK(text.find(field) != std::string::npos);
  }
  const double value = NumericValue(text);
  const std::int16_t rounded = RoundToInt16(value);
  // Rounded first, because NumberText writes 16-bit integers; the blank it puts before a positive
  // number must be skipped on the way back.
  CHECK(NumericValue(NumberText(rounded)) == rounded);

  const GroupEntry group{text};
  // A state may be neither "1" nor "0", as in a text shorter than 22 characters, so only both at
  // once is ruled out.
  CHECK(!(group.InUse() && group.Free()));
  CHECK(group.Name().size() <= 21);
  group.StateValue();

  const ProgramEntry program{text};
  CHECK(program.Name().size() <= 21 && program.Drive().size() <= 2);
  CHECK(program.Directory().size() <= 21 && program.Command().size() <= 21);
  CHECK(program.LastUsed().size() <= 10 && program.CountText().size() <= 8);
  CHECK(program.PaddedPassword().size() == 8);
  program.HasPassword();
  program.StateValue();

  // Every writer keeps the count readable.
  const std::string launched = LaunchedProgramText(text, "01-02-1995");
  // The sum is an int, and the cast wraps it: a count of 32767 must come back as -32768.
  CHECK(ProgramEntry{launched}.Count() == static_cast<std::int16_t>(program.Count() + 1));
  CHECK(ProgramEntry{launched}.LastUsed() == "01-02-1995");
  const std::string changed = ChangedProgramText(text, ProgramField::Command, "ls");
  CHECK(ProgramEntry{changed}.Count() == program.Count());
  CHECK(ProgramEntry{changed}.Command() == PadRight("ls", 21));
  const std::string deleted = DeletedProgramText(text);
  CHECK(ProgramEntry{deleted}.Count() == program.Count() && !ProgramEntry{deleted}.InUse());
  // The state is character 22, so even an empty text has to grow to at least that length.
  CHECK(DeletedGroupText(text).size() >= 22 && GroupEntry{DeletedGroupText(text)}.Free());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFolder folder;
  const std::filesystem::path path = folder.path() / "RECORDS.DAT";
  {
    // Truncating drops the previous input's bytes, and the block closes the stream so they are on
    // file before the records are opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (int slotSize : {10, 30, 50, 125}) {
    RecordFile file;
    file.OpenHost(path, slotSize);
    // Taken on every pass, since all four slot sizes share one file and the write to record 20 may
    // have lengthened it.
    const std::uintmax_t sizeBefore = std::filesystem::file_size(path);
    std::string first;
    for (int record = 1; record <= 16; ++record) {
      const std::string text = file.Read(record);
      CHECK(text.size() <= static_cast<std::size_t>(slotSize - 2));
      if (record == 1) first = text;
      ExerciseFields(text);
    }
    // A record written past the end reads back, and the slots skipped read empty.
    file.Write(20, first);
    CHECK(file.Read(20) == first);
    // Slot 19 ends at byte 19 * slotSize, 190 for slots of 10; a file that already reached there
    // may hold text in it.
    if (sizeBefore < 19u * static_cast<std::uintmax_t>(slotSize)) CHECK(file.Read(19).empty());
    try {
      // One character more than a slot can hold, 9 for a slot of 10: the write must throw and
      // leave record 1 as it was.
      file.Write(1, std::string(static_cast<std::size_t>(slotSize - 1), 'x'));
      CHECK(false);
    } catch (const DosError& error) {
      CHECK(error.number() == err::kBadRecordLength);
    }
    CHECK(file.Read(1) == first);
  }
  return 0;
}
