// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/test_pc.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dos/drives/dos_error.h"
#include "pc/headless/dumps.h"

namespace zeb::test {

// Provides the folders, byte helpers and headless PC that tests build on. A TestPc maps its C:
// drive to a host folder when built and D: only once MapD is called; its host file methods check
// or create paths below the C: folder, then leave the bytes to Bytes and Put.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zebtest-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Adds the owner's rights back to the top folder first, since a test may have removed them and
  // the removal would then fail.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, so callers can poll for one.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Put(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Slot(int size, std::string_view text, char padding) {
  std::string slot;
  // The length goes low byte first: 300 characters give 2Ch, 01h.
  slot += static_cast<char>(text.size() & 0xFF);
  slot += static_cast<char>(text.size() >> 8);
  slot += text;
  // Pads or cuts to `size`, the two length bytes included; a cut text keeps its full length in
  // front.
  slot.resize(static_cast<std::size_t>(size), padding);
  return slot;
}

std::vector<std::string> DosKeys(const std::vector<KeyEvent>& keys) {
  std::vector<std::string> forms;
  for (const KeyEvent& key : keys) forms.push_back(DosKey(key));
  return forms;
}

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const ServiceError& error) {
    return error.number();
  }
  return 0;
}

TestPc::TestPc(TestPcOptions options)
    : backend(options.start), machine(backend, log, options.mouseButtons) {
  drives.Map('C', c_.path());
  log.KeepLines();
  // The clock holds `this`, so the object must stay where it was built.
  log.SetClock([this] { return backend.Uptime(); });
}

std::filesystem::path TestPc::MapD() {
  drives.Map('D', d_.path());
  return d_.path();
}

std::vector<std::string> TestPc::TextRows() const {
  return TextDump(machine);
}

std::string TestPc::ReadHostFile(const std::filesystem::path& relative) const {
  if (!std::filesystem::is_regular_file(c_.path() / relative)) {
    throw std::runtime_error("cannot read " + relative.string());
  }
  return Bytes(c_.path() / relative);
}

void TestPc::WriteHostFile(const std::filesystem::path& relative, std::string_view bytes) const {
  const auto path = c_.path() / relative;
  std::filesystem::create_directories(path.parent_path());
  Put(path, bytes);
}

}  // namespace zeb::test
