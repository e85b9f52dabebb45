// Screenshots and page dumps of what the emulated display shows.
#include "pc/dumps.h"

#include <fstream>
#include <stdexcept>

#include "pc/font.h"
#include "pc/png.h"

namespace zeb {
namespace {

// The text cells under `area` (whole cells).
void RenderText(const Pc& pc, const Rect& area, std::uint32_t* rgb) {
  const Palette& palette = pc.CurrentPalette();
  // Bottom and right edges are exclusive, hence the - 1: with cells 14 high, an area from y 14 to
  // 28 ends in row 27 / 14 = 1 and does not touch row 2.
  const int lastRow = (area.Bottom() - 1) / kTextCellHeight, lastColumn = (area.Right() - 1) / 8;
  for (int row = area.y / kTextCellHeight; row <= lastRow; ++row) {
    for (int column = area.x / 8; column <= lastColumn; ++column) {
      // Text().At counts rows and columns from 1, the pixel arithmetic here from 0.
      const TextCell& cell = pc.Text().At(row + 1, column + 1);
      const std::uint32_t ink = EgaRgb(palette.registers[cell.attribute & 15]);
      // Paper has three bits, ink four: attribute 1Fh is ink 15 on paper 1, and 9Fh renders the
      // same because the top bit is masked off.
      const std::uint32_t paper = EgaRgb(palette.registers[(cell.attribute >> 4) & 7]);
      const auto& glyph = kGlyphs8x14[cell.character];
      for (int r = 0; r < kTextCellHeight; ++r) {
        std::uint32_t* line = rgb + (row * kTextCellHeight + r) * kPageWidth + column * 8;
        for (int b = 0; b < 8; ++b) line[b] = (glyph[r] & (0x80 >> b)) ? ink : paper;
      }
    }
  }
}

// Looks the 16 palette colours up once instead of per pixel. The page's values index that array
// directly, so they must stay within 0 to 15.
void RenderGraphics(const Pc& pc, const Rect& area, std::uint32_t* rgb) {
  std::array<std::uint32_t, 16> colours{};
  for (int a = 0; a < 16; ++a) colours[a] = EgaRgb(pc.CurrentPalette().registers[a]);
  const auto& pixels = pc.Graphics().pixels;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const std::size_t start = static_cast<std::size_t>(y) * kPageWidth + area.x;
    for (std::size_t i = start; i < start + area.width; ++i) rgb[i] = colours[pixels[i]];
  }
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open already leaves the stream in its failed state, so this one test reports that as
  // well as a failed write.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void RenderArea(const Pc& pc, const Rect& area, std::vector<std::uint32_t>& rgb) {
  // Clipping keeps the renderers inside the page. `rgb` is not resized here: it must already hold
  // the full page, since pixels go to their page positions, not to positions relative to `area`.
  const Rect clipped = Intersection(area, Rect{0, 0, kPageWidth, kPageHeight});
  if (clipped.Empty()) return;
  if (pc.Mode() == DisplayMode::Text) {
    RenderText(pc, clipped, rgb.data());
  } else {
    RenderGraphics(pc, clipped, rgb.data());
  }
}

std::vector<std::uint32_t> DisplayRgb(const Pc& pc) {
  std::vector<std::uint32_t> rgb(kPageWidth * kPageHeight);
  RenderArea(pc, Rect{0, 0, kPageWidth, kPageHeight}, rgb);
  return rgb;
}

void WriteScreenshot(const Pc& pc, const std::filesystem::path& file) {
  WritePng(file, kPageWidth, kPageHeight, DisplayRgb(pc));
}

// Writes the graphics page's raw values without the palette, even while the display is in text
// mode.
void WritePageDump(const Pc& pc, const std::filesystem::path& file) {
  const auto& pixels = pc.Graphics().pixels;
  WriteFile(file, std::string(pixels.begin(), pixels.end()));
}

std::vector<std::string> TextDump(const Pc& pc) {
  std::vector<std::string> rows;
  const bool text = pc.Mode() == DisplayMode::Text;
  const int count = text ? kTextRows : kGraphicsRows;
  for (int row = 1; row <= count; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      // The graphics cells are one flat array counted from 0, so row 2, column 1 is index
      // kColumns.
      const std::uint8_t c = text ? pc.Text().At(row, column).character
                                  : pc.Graphics().cells[(row - 1) * kColumns + column - 1];
      // One cell can add up to three bytes, so a line's size in bytes is not its column count.
      line += Cp437ToUtf8(c);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

void WriteTextDump(const Pc& pc, const std::filesystem::path& file) {
  std::string bytes;
  for (const auto& row : TextDump(pc)) bytes += row + "\n";
  WriteFile(file, bytes);
}

}  // namespace zeb
