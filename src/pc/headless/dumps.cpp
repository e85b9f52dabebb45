// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots and page dumps of what the emulated display shows.
#include "pc/headless/dumps.h"

#include <fstream>
#include <stdexcept>

#include "pc/cp437.h"
#include "pc/png.h"
#include "pc/render/render.h"

namespace zeb {
// Saves what the display holds to files, reading the PC without changing it. The page and text
// dumps gather all their bytes in a string before WriteDumpFile replaces the target, while the
// screenshot goes through WritePng. TextDump also serves the script's `expect`, which searches its
// rows. Errors leave as exceptions, which the backend's WriteOut turns into an error of the script
// line.
void WriteDumpFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteScreenshot(const Pc& pc, const std::filesystem::path& file) {
  WritePng(file, kPageWidth, kPageHeight, DisplayRgb(pc));
}

void WritePageDump(const Pc& pc, const std::filesystem::path& file) {
  const auto& pixels = pc.Graphics().pixels;
  WriteDumpFile(file, std::string(pixels.begin(), pixels.end()));
}

std::vector<std::string> TextDump(const Pc& pc) {
  std::vector<std::string> rows;
  const bool text = pc.Mode() == DisplayMode::Text;
  const int count = text ? kTextRows : kGraphicsRows;
  for (int row = 1; row <= count; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      const std::uint8_t c = text ? pc.Text().At(row, column).character
                                  : pc.Graphics().cells[(row - 1) * kColumns + column - 1];
      // Blanks are kept to the end of the row, and a cell holding 0 becomes a space too;
      // StillExpecting trims them for its message.
      line += Cp437ToUtf8(c);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

void WriteTextDump(const Pc& pc, const std::filesystem::path& file) {
  std::string bytes;
  for (const auto& row : TextDump(pc)) bytes += row + "\n";
  WriteDumpFile(file, bytes);
}

}  // namespace zeb
