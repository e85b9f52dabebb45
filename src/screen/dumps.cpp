// Screenshots and page dumps of what the emulated display shows.
#include "screen/dumps.h"

#include <fstream>
#include <stdexcept>

#include "screen/font.h"
#include "screen/png.h"

namespace zeb {
namespace {

// Each cell becomes an 8-pixel-wide block of kTextCellHeight lines. Rows and columns count from 1,
// hence the two subtractions in the offset. `rgb` must already hold kPageWidth * kPageHeight
// pixels, as DisplayRgb allocates it.
void RenderText(const Screen& screen, std::vector<std::uint32_t>& rgb) {
  const Palette& palette = screen.CurrentPalette();
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const TextCell& cell = screen.Text().At(row, column);
      const std::uint32_t ink = EgaRgb(palette.registers[cell.attribute & 15]);
      // The low four bits of the attribute pick the ink and the next three the paper, so 0x1E
      // gives ink 14 on paper 1. Bit 7 is masked out and has no effect here.
      const std::uint32_t paper = EgaRgb(palette.registers[(cell.attribute >> 4) & 7]);
      const auto& glyph = kGlyphs8x14[cell.character];
      for (int r = 0; r < kTextCellHeight; ++r) {
        std::uint32_t* line =
            &rgb[((row - 1) * kTextCellHeight + r) * kPageWidth + (column - 1) * 8];
        // The top bit is the leftmost pixel: b = 0 tests 0x80, b = 7 tests 0x01.
        for (int b = 0; b < 8; ++b) line[b] = (glyph[r] & (0x80 >> b)) ? ink : paper;
      }
    }
  }
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<std::uint32_t> DisplayRgb(const Screen& screen) {
  std::vector<std::uint32_t> rgb(kPageWidth * kPageHeight);
  if (screen.Mode() == DisplayMode::Text) {
    RenderText(screen, rgb);
    return rgb;
  }
  std::array<std::uint32_t, 16> colours{};
  // Resolving the palette once leaves one table lookup per pixel. Pixel values must stay below 16,
  // the size of the table.
  for (int a = 0; a < 16; ++a) colours[a] = EgaRgb(screen.CurrentPalette().registers[a]);
  const auto& pixels = screen.Graphics().pixels;
  for (std::size_t i = 0; i < pixels.size(); ++i) rgb[i] = colours[pixels[i]];
  return rgb;
}

void WriteScreenshot(const Screen& screen, const std::filesystem::path& file) {
  WritePng(file, kPageWidth, kPageHeight, DisplayRgb(screen));
}

void WritePageDump(const Screen& screen, const std::filesystem::path& file) {
  const auto& pixels = screen.Graphics().pixels;
  // One byte per pixel, holding the attribute and not its colour, so palette changes leave the
  // dump as it is.
  WriteFile(file, std::string(pixels.begin(), pixels.end()));
}

std::vector<std::string> TextDump(const Screen& screen) {
  std::vector<std::string> rows;
  const bool text = screen.Mode() == DisplayMode::Text;
  const int count = text ? kTextRows : kGraphicsRows;
  for (int row = 1; row <= count; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      // In graphics mode the characters come from a flat array counted from 0: row 2, column 3 is
      // index kColumns + 2.
      const std::uint8_t c = text ? screen.Text().At(row, column).character
                                  : screen.Graphics().cells[(row - 1) * kColumns + column - 1];
      line += Cp437ToUtf8(c);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

void WriteTextDump(const Screen& screen, const std::filesystem::path& file) {
  std::string bytes;
  for (const auto& row : TextDump(screen)) bytes += row + "\n";
  WriteFile(file, bytes);
}

}  // namespace zeb
