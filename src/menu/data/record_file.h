// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file of fixed-size slots, each holding one text: a 2-byte little-endian
// length followed by the text's bytes (code page 437, never converted). Each
// slot is read from and written to the file itself, with no buffer between:
// a file kept open sees what others wrote to it meanwhile, and a write is in
// the file when the call returns, and on the disk (fdatasync): an edit the
// screen then shows done survives a power cut.
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/drives/file_descriptor.h"

namespace zeb {

class DosDrives;

// When the writes reach the disk: each before Write returns, or when the
// caller makes the whole file durable itself (an install, before its rename).
enum class Durability { EachWrite, ByCaller };

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens a DOS path for reading and writing, creating a missing file empty.
  void Open(DosDrives& drives, std::string_view dosPath, int slotSize,
            Durability durability = Durability::EachWrite);
  // Opens a host path directly (tools and tests).
  void OpenHost(const std::filesystem::path& hostPath, int slotSize);

  // The text of record n (from 1); empty for a slot wholly or partly beyond the end.
  std::string Read(int record);
  // Writes record n; DosError 59 (nothing written) when the text exceeds slot size - 2.
  void Write(int record, std::string_view text);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  int SlotSize() const { return slotSize_; }

 private:
  void CheckCanOpen(int slotSize) const;
  void Adopt(FileDescriptor file, const std::string& name, int slotSize);

  void Flush();

  int fd_ = -1;
  int slotSize_ = 0;
  Durability durability_ = Durability::EachWrite;
};

}  // namespace zeb
