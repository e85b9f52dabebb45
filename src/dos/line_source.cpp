#include "dos/line_source.h"

#include <fstream>
#include <system_error>

#include "dos/batch_line.h"
#include "dos/dos_error.h"

namespace zeb {

namespace {

// The bytes of `file` from `offset` through the first line feed (or to the
// end); nothing when the file cannot be opened.
std::optional<std::string> ReadLineBytes(const std::filesystem::path& file, std::size_t offset) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::size_t>(in.tellg());
  if (offset >= size) return std::string();
  in.seekg(static_cast<std::streamoff>(offset));
  std::string bytes;
  std::getline(in, bytes, '\n');
  if (!in.eof()) bytes.push_back('\n');
  return bytes;
}

}  // namespace

BatchFile::BatchFile(const DosDrives& drives, std::string dosPath)
    : drives_(drives), dosPath_(std::move(dosPath)) {}

std::optional<std::string> BatchFile::NextLine() {
  if (missing_) return std::nullopt;
  std::optional<std::string> bytes;
  try {
    const std::filesystem::path host = drives_.Resolve(dosPath_, PathUse::Existing);
    std::error_code error;
    if (std::filesystem::is_regular_file(host, error)) bytes = ReadLineBytes(host, offset_);
  } catch (const DosError&) {
    // Resolved to nothing: the file is gone.
  }
  if (!bytes) {
    missing_ = true;
    return std::nullopt;
  }
  std::optional<BatchLine> line = ReadBatchLine(*bytes, 0);
  if (!line) return std::nullopt;
  offset_ += line->next;
  return std::move(line->text);
}

std::optional<std::string> TextLines::NextLine() {
  std::optional<BatchLine> line = ReadBatchLine(content_, offset_);
  if (!line) return std::nullopt;
  offset_ = line->next;
  return std::move(line->text);
}

}  // namespace zeb
